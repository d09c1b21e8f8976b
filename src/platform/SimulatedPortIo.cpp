/*
 * Keeps the data and control bytes of three simulated parallel ports in memory. Writes and reads
 * find their port through portFor(); a write is stored first and then handed to the plugged-in
 * device, if there is one. Reads return the stored bytes and do not ask the device.
 */
#include "platform/SimulatedPortIo.h"

#include "sim/PortDevice.h"

SimulatedPortIo::SimulatedPortIo(MicrosClock clock)
    : m_clock(std::move(clock))
{
    for (std::size_t i = 0; i < m_ports.size(); ++i)
        m_ports[i].base = Bases[i];
}

SimulatedPortIo::Port *SimulatedPortIo::portFor(std::uint16_t address, int *offset)
{
    for (Port &port : m_ports) {
        // Signed, so an address below the base gives a negative delta instead of wrapping; 0x37A -
        // 0x378 = 2 is that port's third register.
        const int delta = int(address) - int(port.base);
        if (delta >= 0 && delta <= 2) {
            *offset = delta;
            return &port;
        }
    }
    return nullptr;
}

void SimulatedPortIo::write(std::uint16_t address, std::uint8_t value)
{
    int offset = 0;
    Port *port = portFor(address, &offset);
    if (!port || offset == PortDevice::Status)
        return;
    if (offset == PortDevice::Data)
        port->data = value;
    else
        port->control = value;
    if (port->device)
        port->device->portWritten(PortDevice::Register(offset), port->data, port->control,
                                  m_clock ? m_clock() : 0);
}

std::uint8_t SimulatedPortIo::read(std::uint16_t address)
{
    int offset = 0;
    const Port *port = portFor(address, &offset);
    if (!port)
        return 0xFF;
    switch (offset) {
    case PortDevice::Data:
        return port->data;
    case PortDevice::Status:
        return IdleStatus;
    default:
        return port->control;
    }
}

// The port keeps the bare pointer, so the device must be unplugged before it is destroyed.
bool SimulatedPortIo::attach(std::uint16_t base, PortDevice *device)
{
    for (Port &port : m_ports) {
        if (port.base == base) {
            port.device = device;
            return true;
        }
    }
    return false;
}
