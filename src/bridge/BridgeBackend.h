#pragma once

#include "platform/PortBackend.h"

#include <optional>
#include <string>
#include <vector>

class BridgePortIo;

// "bridge:", then the serial device, as --port takes it.
inline constexpr const char *BridgePrefix = "bridge:";

// The device of a --port value that names the bridge ("bridge:/dev/ttyUSB0",
// the prefix in any case); nothing for other values or an empty device.
std::optional<std::string> bridgeDevice(const std::string &port);

// Opens the bridge on device through its serial line, handshake included.
// Named by the whole --port value, so that choosePortBackend finds it.
PortBackendOpener bridgeBackendOpener(const std::string &port);

// The backend's port as a bridge, when it is one.
BridgePortIo *asBridge(PortIo *io);

// The serial devices whose board answers the bridge's handshake, one line
// each: "/dev/ttyUSB0: Tavelo bridge ATmega328P, protocol 2". Each device
// that is there but does not answer is in passedOver, with the reason.
std::vector<std::string> listBridges(std::vector<std::string> *passedOver);
