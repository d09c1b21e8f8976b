#include "sim/SimulatedBackend.h"

#include "platform/ParallelPort.h"
#include "sim/SimulatedLcdPort.h"

PortBackendOpener simulatedBackendOpener(MicrosClock clock)
{
    return {SimulatedBackend, [clock = std::move(clock)](bool) {
                OpenedPort opened;
                opened.io = std::make_unique<SimulatedLcdPort>(clock);
                opened.description = "simulated ports at " + ParallelPort::basesText(" and ");
                return opened;
            }};
}

SimulatedLcdPort *asSimulated(PortIo *io)
{
    return dynamic_cast<SimulatedLcdPort *>(io);
}
