/*
 * Keeps each port's last data byte and E level, so that a control write that lowers E can be
 * paired with the byte standing on the port.
 */
#include "platform/LatchWatcher.h"

#include "platform/ParallelPort.h"

std::optional<LatchWatcher::Latch> LatchWatcher::written(std::uint16_t address, std::uint8_t value)
{
    const auto where = ParallelPort::locate(address);
    if (!where)
        return std::nullopt;
    Lines &lines = m_ports[std::size_t(where->port)];
    if (where->reg == ParallelPort::Data) {
        lines.data = value;
        return std::nullopt;
    }
    if (where->reg != ParallelPort::Control)
        return std::nullopt;
    const bool enable = ParallelPort::enablePin(value);
    const bool fell = lines.enable && !enable;
    // Stored before the early return, so a rise is remembered for the next write.
    lines.enable = enable;
    if (!fell)
        return std::nullopt;
    return Latch{ParallelPort::selectPin(value), lines.data};
}
