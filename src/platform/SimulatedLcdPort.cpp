#include "platform/SimulatedLcdPort.h"

#include "platform/ParallelPort.h"

SimulatedLcdPort::SimulatedLcdPort(MicrosClock clock)
    : SimulatedPortIo(std::move(clock))
{
    attach(ParallelPort::DefaultBase, &m_board);
}

// The board goes before the ports that point at it: unplug it first.
SimulatedLcdPort::~SimulatedLcdPort()
{
    attach(ParallelPort::DefaultBase, nullptr);
}

void SimulatedLcdPort::write(std::uint16_t address, std::uint8_t value)
{
    const std::uint64_t before = m_board.controller().changeCount();
    SimulatedPortIo::write(address, value);
    if (m_moduleChanged && m_board.controller().changeCount() != before)
        m_moduleChanged();
}
