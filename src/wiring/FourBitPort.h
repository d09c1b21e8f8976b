#pragma once

#include "platform/ParallelPort.h"
#include "wiring/FourBitProtocol.h"
#include "wiring/WirePause.h"

#include <array>
#include <cstdint>

class PortIo;

// A module on the PC port with only DB7-DB4 wired, to D7-D4. The program's
// own strobe carries the high nibble as it stands, E pulse and pauses
// included; once E falls the rest of the byte's plan follows as cycles of
// the port's own, and the data register is given back the program's byte,
// so that it reads back what the program wrote.
class FourBitPort {
public:
    FourBitPort(PortIo &port, WirePause pause);

    void write(std::uint16_t address, std::uint8_t value);
    // Another wiring was chosen: the module's state is unknown again.
    void forget();

private:
    struct Lines {
        std::uint8_t data = 0;    // as the program wrote it
        std::uint8_t control = 0; // as the program wrote it
        int wireData = -1;        // what the data register holds; -1 unknown
    };

    void putData(std::uint16_t base, Lines &lines, std::uint8_t value);
    // What the data lines carry while E is high: the plan's first nibble.
    std::uint8_t strobedData(const Lines &lines) const;
    void finishByte(std::uint16_t base, Lines &lines);

    PortIo &m_port;
    WirePause m_pause;
    std::array<Lines, ParallelPort::Bases.size()> m_lines{};
    FourBitProtocol m_protocol;
};
