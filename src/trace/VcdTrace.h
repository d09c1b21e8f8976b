#pragma once

#include "platform/PortObserver.h"
#include "trace/VcdWriter.h"

#include <cstdint>
#include <string>

class PortIo;
class TraceFile;

// Records the registers of the standard ports as a Value Change Dump. Data
// and control change where they are written or read back differently; status
// changes where a read sees it change, as the port keeps no status that a
// write could set.
class VcdTrace : public PortObserver {
public:
    // Takes the registers as port reads them now, without being seen.
    VcdTrace(TraceFile &file, PortIo &port, const std::string &date, const std::string &version);

    void portAccessed(const PortAccess &access) override;

    // Appends the closing timestamp; call once, when the trace ends.
    void finish(std::uint64_t micros);
    // After finish and the file's close: names the ports first used late in
    // the header on disk. False with error set if that fails.
    bool completeHeader(const std::string &path, std::string *error);

private:
    TraceFile &m_file;
    VcdWriter m_writer;
};
