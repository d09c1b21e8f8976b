/*
 * Keeps the last data and control bytes per port, since one write changes only one of them while
 * the latch detector needs both.
 */
#include "trace/LatchWatcher.h"

std::optional<LatchWatcher::Latch> LatchWatcher::written(std::uint16_t address, std::uint8_t value)
{
    const auto where = ParallelPort::locate(address);
    if (!where)
        return std::nullopt;
    Lines &lines = m_ports[std::size_t(where->port)];
    if (where->reg == ParallelPort::Data)
        lines.data = value;
    else if (where->reg == ParallelPort::Control)
        lines.control = value;
    else
        return std::nullopt;
    return lines.latch.update(lines.data, lines.control);
}
