#pragma once

#include "platform/MonotonicClock.h"
#include "platform/PortIo.h"
#include "platform/VcdWriter.h"

#include <cstdint>
#include <functional>
#include <string>

class TraceFile;

// Decorates another PortIo and records the registers of the three standard
// ports as a Value Change Dump. Data and control change where they are
// written or read back differently; status changes where a read sees it
// change, as the port keeps no status that a write could set.
class VcdTracingPortIo : public PortIo {
public:
    // Writes the header at once, with the registers as inner reads them now.
    VcdTracingPortIo(PortIo &inner, TraceFile &file, MicrosClock clock, const std::string &date,
                     const std::string &version);

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    // Appends the closing timestamp; call once, when the trace ends.
    void finish();

private:
    void record(std::uint16_t address, std::uint8_t value, bool isWrite);

    PortIo &m_inner;
    TraceFile &m_file;
    MicrosClock m_clock;
    VcdWriter m_writer;
};
