#pragma once

#include "platform/MonotonicClock.h"
#include "platform/PortBackend.h"

#include <string>
#include <vector>

// The backends the program offers for --port=port, in the order that auto
// tries them: the system's real ports, then the simulated one; the bridge
// only when port names it, as auto never opens a serial device.
std::vector<PortBackendOpener> programPortBackends(MicrosClock clock, const std::string &port);
