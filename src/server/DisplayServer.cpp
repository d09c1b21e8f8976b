#include "server/DisplayServer.h"

#include "lcd/LcdLink.h"

#include <QTcpSocket>

DisplayServer::DisplayServer(LcdLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_protocol(link.display().type())
    , m_writer(link)
{
    m_ticks.setInterval(Tick);
    connect(&m_ticks, &QTimer::timeout, this, &DisplayServer::tick);
    connect(&m_protocol, &DisplayProtocol::send, this,
            [this](DisplayProtocol::ClientId id, const QByteArray &line) {
                if (ClientConnection *connection = m_connections.value(id))
                    connection->send(line);
            });
    connect(&m_protocol, &DisplayProtocol::closeClient, this, [this](DisplayProtocol::ClientId id) {
        if (ClientConnection *connection = m_connections.value(id))
            connection->close();
    });
    connect(&m_link, &LcdLink::displayTypeChanged, this, [this](PanelGeometry::DisplayType type) {
        m_protocol.setSize(type);
        m_writer.forget();
    });
    // Whatever else wrote to the module (a send, a shift, an upload, a key
    // or a byte by hand) may have overwritten any cell: while serving, the
    // module is the clients', and the next picture is drawn whole.
    connect(&m_link, &LcdLink::activityFinished, this, [this](LinkActivity activity) {
        if (activity != LinkActivity::Serving)
            m_writer.forget();
    });
    const auto latchedByOthers = [this] {
        if (!m_drawing)
            m_writer.forget();
    };
    connect(&m_link, &LcdLink::cursorChanged, this, latchedByOthers);
    connect(&m_link, &LcdLink::cgramSlotsChanged, this, latchedByOthers);
}

DisplayServer::~DisplayServer()
{
    stop();
    // Those still saying goodbye go now, before the protocol they report to.
    qDeleteAll(std::exchange(m_connections, {}));
}

bool DisplayServer::start(const ServeAddress &address, QString *error)
{
    if (listening())
        stop();
    if (!m_server) {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, &DisplayServer::accept);
    }
    if (!m_server->listen(address.host, address.port)) {
        *error =
            QStringLiteral("cannot listen on %1: %2").arg(address.text(), m_server->errorString());
        return false;
    }
    // The module shows the server's screens from now on, drawn whole first.
    m_writer.forget();
    m_ticks.start();
    emit listeningChanged(true);
    return true;
}

void DisplayServer::stop()
{
    if (!listening())
        return;
    m_server->close();
    m_ticks.stop();
    // Closing emits closed(), which takes each out of the table.
    const QList<ClientConnection *> connections = m_connections.values();
    for (ClientConnection *connection : connections)
        connection->close("the server is stopping");
    emit listeningChanged(false);
}

ServeAddress DisplayServer::address() const
{
    ServeAddress address;
    address.host = m_server ? m_server->serverAddress() : QHostAddress();
    address.port = m_server ? m_server->serverPort() : 0;
    return address;
}

void DisplayServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_connections.size() >= MaxClients) {
            ClientConnection::limit(socket);
            socket->write("huh? too many clients (" + QByteArray::number(MaxClients) +
                          "); try again later\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        const quint64 id = m_nextId++;
        auto *connection = new ClientConnection(socket, id, m_patience, this);
        m_connections.insert(id, connection);
        connect(connection, &ClientConnection::lineReceived, this, &DisplayServer::lineReceived);
        connect(connection, &ClientConnection::closed, this, &DisplayServer::connectionClosed);
        m_protocol.addClient(id, connection->peer());
    }
}

void DisplayServer::lineReceived(quint64 id, const QByteArray &line)
{
    m_protocol.handleLine(id, line);
}

void DisplayServer::connectionClosed(quint64 id)
{
    ClientConnection *connection = m_connections.take(id);
    if (!connection)
        return;
    m_protocol.removeClient(id);
    connection->deleteLater();
}

void DisplayServer::tick()
{
    m_protocol.tick();
    draw();
}

void DisplayServer::draw()
{
    // The link handles messages in its pauses, and a tick may come in one.
    if (m_drawing)
        return;
    m_drawing = true;
    const FrameWriter::Written written = m_writer.show(m_protocol.frame());
    m_drawing = false;
    if (written.bytes == 0)
        return;
    ++m_totals.frames;
    m_totals.bytes += quint64(written.bytes);
    m_totals.changedCells += quint64(written.changedCells);
    emit drawn();
}
