/*
 * Carries a program's 8-bit LCD cycles over a parallel port with four data lines wired. write()
 * keeps the data and control bytes of each port base as the program wrote them, puts the first
 * planned nibble on the lines before E rises, and lets finishByte() send the rest once E has
 * fallen. The protocol object is shared by the bases, so a run of function sets is followed across
 * them.
 */
#include "wiring/FourBitPort.h"

#include "platform/PortIo.h"

#include <chrono>

namespace {

// The nibble on D7-D4; D3-D0, wired to nothing, keep the program's bits.
std::uint8_t onUpperLines(std::uint8_t nibble, std::uint8_t byte)
{
    // Nibble 0x1 of byte 0x41 gives 0x11.
    return std::uint8_t(nibble << 4 | (byte & 0x0F));
}

} // namespace

FourBitPort::FourBitPort(PortIo &port, WirePause pause)
    : m_port(port)
    , m_pause(std::move(pause))
{}

void FourBitPort::forget()
{
    m_protocol = {};
    for (Lines &lines : m_lines)
        lines.wireData = -1;
}

void FourBitPort::putData(std::uint16_t base, Lines &lines, std::uint8_t value)
{
    // No byte equals -1, so after forget() the next value is written whatever it is.
    if (lines.wireData == value)
        return;
    lines.wireData = value;
    m_port.write(std::uint16_t(base + ParallelPort::Data), value);
}

std::uint8_t FourBitPort::strobedData(const Lines &lines) const
{
    const auto plan = m_protocol.plan(ParallelPort::selectPin(lines.control), lines.data);
    return onUpperLines(plan.nibbles[0].value, lines.data);
}

void FourBitPort::write(std::uint16_t address, std::uint8_t value)
{
    const auto at = ParallelPort::locate(address);
    if (!at || at->reg == ParallelPort::Status) {
        m_port.write(address, value);
        return;
    }
    const std::uint16_t base = ParallelPort::Bases[std::size_t(at->port)];
    Lines &lines = m_lines[std::size_t(at->port)];
    if (at->reg == ParallelPort::Data) {
        lines.data = value;
        putData(base, lines,
                ParallelPort::enablePin(lines.control) ? strobedData(lines) : lines.data);
        return;
    }
    const bool wasEnabled = ParallelPort::enablePin(lines.control);
    const bool selectMoves =
        ParallelPort::selectPin(lines.control) != ParallelPort::selectPin(value);
    lines.control = value;
    // Before E rises, so that the nibble is set up when it does; RS too,
    // where the program's write would move it with E.
    if (ParallelPort::enablePin(value)) {
        putData(base, lines, strobedData(lines));
        if (!wasEnabled && selectMoves)
            m_port.write(address, std::uint8_t(value & ~LcdWiring::EnableBit));
    }
    m_port.write(address, value);
    if (wasEnabled && !ParallelPort::enablePin(value))
        finishByte(base, lines);
}

void FourBitPort::finishByte(std::uint16_t base, Lines &lines)
{
    const bool isData = ParallelPort::selectPin(lines.control);
    const auto plan = m_protocol.plan(isData, lines.data);
    // Only after plan(), which would otherwise take this function set for a later one of its run
    // and leave the reset nibbles out.
    m_protocol.taken(isData, lines.data);
    const auto control = std::uint16_t(base + ParallelPort::Control);
    // Nibble 0 went out under the program's own strobe.
    for (int i = 1; i < plan.count; ++i) {
        const FourBitProtocol::Nibble &nibble = plan.nibbles[std::size_t(i)];
        if (nibble.waitBefore > 0)
            m_pause(std::chrono::microseconds(nibble.waitBefore));
        putData(base, lines, onUpperLines(nibble.value, lines.data));
        m_port.write(control, std::uint8_t(lines.control | LcdWiring::EnableBit));
        m_port.write(control, lines.control);
    }
    putData(base, lines, lines.data);
}
