#include "platform/SimulatedLcdPort.h"

#include "platform/ParallelPort.h"

SimulatedLcdPort::SimulatedLcdPort(MicrosClock clock)
    : SimulatedPortIo(std::move(clock))
{
    attach(ParallelPort::Bases[0], &m_board);
}

// The board goes before the ports that point at it: unplug it first.
SimulatedLcdPort::~SimulatedLcdPort()
{
    attach(ParallelPort::Bases[0], nullptr);
}
