#pragma once

#include "platform/PortObserver.h"
#include "trace/LatchWatcher.h"

#include <array>
#include <cstdint>
#include <string>

class TraceFile;

// Records the port traffic as text, one line per access with the time in
// microseconds: every write, and a read only when it returns something else
// than the last read of the same address, so that a monitor polling back to
// back does not flood the file. A write that latches a byte into an LCD on one
// of the standard ports says what the byte means there.
class TextTrace : public PortObserver {
public:
    explicit TextTrace(TraceFile &file);

    void portAccessed(const PortAccess &access) override;

    // "  10234 W 037A 08" and, with a meaning, "  10234 W 037A 08  <meaning>".
    static std::string formatLine(std::uint64_t micros, char kind, std::uint16_t address,
                                  std::uint8_t value, const std::string &meaning = {});
    // "instruction 38 function set: 8-bit, 2 lines, 5x8", "data 41 'A'".
    static std::string describeLatch(const LatchWatcher::Latch &latch);

private:
    TraceFile &m_file;
    LatchWatcher m_latches;
    // Last value read per address; -1 until the first read.
    std::array<std::int16_t, 0x10000> m_lastRead;
};
