#pragma once

#include "platform/MonotonicClock.h"
#include "platform/TraceFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PortIo;
class TracingPortIo;
class VcdTracingPortIo;

// A recording of every port access in a file: a Value Change Dump when the
// file name ends in ".vcd", else one text line per access.
class PortTrace {
public:
    PortTrace();
    ~PortTrace();
    PortTrace(const PortTrace &) = delete;
    PortTrace &operator=(const PortTrace &) = delete;

    // Starts recording the accesses made through io(), which passes them on
    // to inner. On failure returns false and sets error to the reason.
    bool open(const std::string &path, PortIo &inner, MicrosClock clock, const std::string &version,
              std::string *error);
    // The port to use while recording; null before open.
    PortIo *io() const;
    // Ends the recording and puts the rest on disk.
    void close();

    static bool isVcdPath(const std::string &path);

private:
    TraceFile m_file;
    MicrosClock m_clock;
    std::unique_ptr<TracingPortIo> m_text;
    std::unique_ptr<VcdTracingPortIo> m_vcd;
};
