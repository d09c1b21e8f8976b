#pragma once

#include "platform/MonotonicClock.h"
#include "platform/PortBackend.h"

class PortIo;
class SimulatedLcdPort;

// The name --port takes for the simulated ports with their LCD module.
inline constexpr const char *SimulatedBackend = "sim";

// Opens the simulated ports, the LCD module at the default base; its time
// comes from clock.
PortBackendOpener simulatedBackendOpener(MicrosClock clock);

// The backend's port as the simulated one, when it is, so that its module
// can be shown; null for real ports.
SimulatedLcdPort *asSimulated(PortIo *io);
