#pragma once

#include "server/ClientConnection.h"
#include "server/DisplayProtocol.h"
#include "server/FrameWriter.h"
#include "server/ServeAddress.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <memory>

class LcdLink;

// The display server: clients connect over TCP and speak the protocol; the
// shown screen is drawn on the module through the link every tick, only
// where it changed. Listens on loopback unless told otherwise.
class DisplayServer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxClients = 16;
    // The protocol's time step: durations and scroll speeds count these.
    static constexpr std::chrono::milliseconds Tick{125};

    explicit DisplayServer(LcdLink &link, QObject *parent = nullptr);
    // Stops first: clients hear that it is stopping.
    ~DisplayServer() override;

    // False, with one line in *error, when the address cannot be had.
    bool start(const ServeAddress &address, QString *error);
    // Every client is closed; the module keeps what it shows.
    void stop();
    bool listening() const { return m_server && m_server->isListening(); }
    // Where it listens, the port resolved when 0 was asked for.
    ServeAddress address() const;

    // How long a client may take over its first line and over any line it
    // started; for connections made after.
    void setPatience(std::chrono::milliseconds patience) { m_patience = patience; }

    DisplayProtocol &protocol() { return m_protocol; }
    const DisplayProtocol &protocol() const { return m_protocol; }
    // A key of the program's own keyboard; true when a client took it.
    bool pressKey(const QString &key) { return m_protocol.pressKey(key); }

    // What drawing has cost since the start.
    struct Totals {
        quint64 frames = 0; // frames that changed something
        quint64 bytes = 0;
        quint64 changedCells = 0;
    };
    Totals totals() const { return m_totals; }

signals:
    void listeningChanged(bool listening);
    // The module shows another picture.
    void drawn();

private:
    void accept();
    void lineReceived(quint64 id, const QByteArray &line);
    void connectionClosed(quint64 id);
    void tick();
    void draw();

    LcdLink &m_link;
    DisplayProtocol m_protocol;
    FrameWriter m_writer;
    // Made at the first start: a program that never serves sets up no
    // networking.
    std::unique_ptr<QTcpServer> m_server;
    QTimer m_ticks;
    QHash<quint64, ClientConnection *> m_connections;
    quint64 m_nextId = 1;
    bool m_drawing = false;
    std::chrono::milliseconds m_patience = ClientConnection::Patience;
    Totals m_totals;
};
