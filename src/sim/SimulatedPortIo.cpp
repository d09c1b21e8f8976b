#include "sim/SimulatedPortIo.h"

#include "sim/PortDevice.h"

SimulatedPortIo::SimulatedPortIo(MicrosClock clock)
    : m_clock(std::move(clock))
{}

void SimulatedPortIo::write(std::uint16_t address, std::uint8_t value)
{
    const auto where = ParallelPort::locate(address);
    if (!where || where->reg == ParallelPort::Status)
        return;
    Port &port = m_ports[std::size_t(where->port)];
    if (where->reg == ParallelPort::Data)
        port.data = value;
    else
        port.control = value;
    if (port.device)
        port.device->portWritten(where->reg, port.data, port.control, m_clock ? m_clock() : 0);
}

std::uint8_t SimulatedPortIo::read(std::uint16_t address)
{
    const auto where = ParallelPort::locate(address);
    if (!where)
        return 0xFF;
    const Port &port = m_ports[std::size_t(where->port)];
    switch (where->reg) {
    case ParallelPort::Data:
        return port.data;
    case ParallelPort::Status:
        return IdleStatus;
    default:
        return port.control;
    }
}

bool SimulatedPortIo::attach(std::uint16_t base, PortDevice *device)
{
    const auto where = ParallelPort::locate(base);
    if (!where || where->reg != ParallelPort::Data)
        return false;
    m_ports[std::size_t(where->port)].device = device;
    return true;
}
