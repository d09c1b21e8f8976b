#pragma once

#include "trace/TraceFile.h"

#include <functional>
#include <memory>
#include <string>

class ObservedPortIo;
class PortObserver;
class TextTrace;
class VcdTrace;

// A recording of every port access in a file: a Value Change Dump when the
// file name ends in ".vcd", else one text line per access. A trace that
// cannot be written stops recording and says so once; the program goes on.
class PortTrace {
public:
    // The whole message, e.g. "trace t.vcd cut short: No space left on
    // device"; see TraceFile::FailureHandler for the thread it comes on.
    using FailureHandler = std::function<void(const std::string &message)>;

    PortTrace();
    ~PortTrace();
    PortTrace(const PortTrace &) = delete;
    PortTrace &operator=(const PortTrace &) = delete;

    // Starts recording the accesses made through port. On failure returns
    // false and sets error to the reason.
    bool open(const std::string &path, ObservedPortIo &port, const std::string &version,
              std::string *error, FailureHandler onFailure = {});
    bool isOpen() const { return m_port != nullptr; }
    // Ends the recording and puts the rest on disk.
    void close();
    // True when a write failed: the file holds less than the program did.
    bool cutShort() const { return m_file.failed() || m_headerFailed; }

    static bool isVcdPath(const std::string &path);

private:
    void reportOnce(const std::string &reason);

    std::string m_path;
    TraceFile m_file;
    ObservedPortIo *m_port = nullptr;
    std::unique_ptr<TextTrace> m_text;
    std::unique_ptr<VcdTrace> m_vcd;
    FailureHandler m_onFailure;
    bool m_headerFailed = false;
};
