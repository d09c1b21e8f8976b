#pragma once

#include "bridge/BridgeChannel.h"

#include <QSerialPort>
#include <QString>

#include <memory>

// The bridge's serial line, 8N1 at the firmware's rate, driven with the
// blocking calls: the port is used from the user-interface thread inside
// pauses that handle no window messages anyway.
class SerialChannel : public BridgeChannel {
public:
    // Null, with the reason, when the device cannot be opened.
    static std::unique_ptr<SerialChannel> open(const QString &device, std::string *error);

    bool send(const std::vector<std::uint8_t> &bytes, std::string *error) override;
    bool receive(std::vector<std::uint8_t> *bytes, int timeoutMs, std::string *error) override;

private:
    // Keeps Qt's complaint about notifiers without an application object
    // off stderr while the port is open.
    struct QuietNotifiers {
        QuietNotifiers();
        ~QuietNotifiers();
        bool m_quiet = true;
    };
    QuietNotifiers m_quiet; // before the port: it outlives it
    QSerialPort m_port;
};
