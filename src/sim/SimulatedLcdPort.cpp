#include "sim/SimulatedLcdPort.h"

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
