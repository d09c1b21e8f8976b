/*
 * Builds the ordered list of openers: the system's come first, and the bridge goes last, where
 * bridgeDevice() finds a device in port.
 */
#include "app/PortBackends.h"

#include "bridge/BridgeBackend.h"
#include "sim/SimulatedBackend.h"

std::vector<PortBackendOpener> programPortBackends(MicrosClock clock, const std::string &port)
{
    std::vector<PortBackendOpener> openers = systemPortBackends();
    openers.push_back(simulatedBackendOpener(std::move(clock)));
    if (bridgeDevice(port))
        openers.push_back(bridgeBackendOpener(port));
    return openers;
}
