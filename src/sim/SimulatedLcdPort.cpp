#include "sim/SimulatedLcdPort.h"

#include "platform/ParallelPort.h"

SimulatedLcdPort::SimulatedLcdPort(MicrosClock clock)
    : SimulatedPortIo(clock)
    , m_backpack(m_board.controller(), clock)
{
    attach(ParallelPort::DefaultBase, &m_board);
}

// The board goes before the ports that point at it: unplug it first.
SimulatedLcdPort::~SimulatedLcdPort()
{
    attach(ParallelPort::DefaultBase, nullptr);
}

void SimulatedLcdPort::setWiring(const ModuleWiring &wiring)
{
    m_board.setFourDataLines(wiring.kind == ModuleWiring::Kind::FourBit);
    if (wiring.kind == ModuleWiring::Kind::Backpack)
        m_backpack.setWiring(wiring);
}
