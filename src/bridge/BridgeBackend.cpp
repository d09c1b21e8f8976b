/*
 * Turns a port value into a bridge reached over a serial line, and searches the machine's serial
 * ports for boards that answer. Opening and searching share serialBridge(), which only prepares a
 * BridgePortIo; a device counts as a bridge once connect() succeeds, and only then is its identity
 * read.
 */
#include "bridge/BridgeBackend.h"

#include "bridge/BridgePortIo.h"
#include "bridge/SerialChannel.h"

#include <QSerialPortInfo>

#include <cctype>

namespace {

std::unique_ptr<BridgePortIo> serialBridge(const std::string &device)
{
    // The function keeps its own copy of device, so it stays valid after the caller's string is
    // gone.
    return std::make_unique<BridgePortIo>(device, [device](std::string *error) {
        return std::unique_ptr<BridgeChannel>(
            SerialChannel::open(QString::fromStdString(device), error));
    });
}

} // namespace

std::optional<std::string> bridgeDevice(const std::string &port)
{
    const std::string prefix = BridgePrefix;
    // Also turns away a bare "bridge:", 7 characters against 7, and keeps port[i] below in range.
    if (port.size() <= prefix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(port[i])) != prefix[i])
            return std::nullopt;
    }
    return port.substr(prefix.size());
}

PortBackendOpener bridgeBackendOpener(const std::string &port)
{
    const std::string device = bridgeDevice(port).value_or(std::string());
    return {port, [device](bool) {
                OpenedPort opened;
                std::unique_ptr<BridgePortIo> bridge = serialBridge(device);
                // On failure io stays null and error holds the reason.
                if (!bridge->connect(&opened.error))
                    return opened;
                opened.description = device + ": " + bridge->identity().name;
                opened.io = std::move(bridge);
                return opened;
            }};
}

BridgePortIo *asBridge(PortIo *io)
{
    // A null io, as when main() opened an I2C bus instead, gives null.
    return dynamic_cast<BridgePortIo *>(io);
}

std::vector<std::string> listBridges(std::vector<std::string> *passedOver)
{
    std::vector<std::string> found;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const std::string device = info.systemLocation().toStdString();
        std::unique_ptr<BridgePortIo> bridge = serialBridge(device);
        std::string error;
        if (!bridge->connect(&error)) {
            passedOver->push_back(error);
            continue;
        }
        found.push_back(device + ": " + bridge->identity().name + ", protocol " +
                        std::to_string(bridge->identity().version));
    }
    return found;
}
