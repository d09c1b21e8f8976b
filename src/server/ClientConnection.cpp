#include "server/ClientConnection.h"

#include <QTcpSocket>

ClientConnection::ClientConnection(QTcpSocket *socket, quint64 id,
                                   std::chrono::milliseconds patience, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_id(id)
{
    m_socket->setParent(this);
    limit(m_socket);
    m_patience.setSingleShot(true);
    m_patience.setInterval(patience);
    connect(&m_patience, &QTimer::timeout, this, &ClientConnection::lostPatience);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClientConnection::readLines);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClientConnection::disconnected);
    m_patience.start();
}

void ClientConnection::limit(QTcpSocket *socket)
{
    // Qt stops reading from the kernel while this much waits unread, so a
    // flood costs no more memory than this.
    socket->setReadBufferSize(MaxLine * 8);
}

QString ClientConnection::peer() const
{
    const QHostAddress address = m_socket->peerAddress();
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + address.toString() + u']'
                             : address.toString();
    return host + u':' + QString::number(m_socket->peerPort());
}

void ClientConnection::send(const QByteArray &line)
{
    if (m_closing)
        return;
    if (m_socket->bytesToWrite() + line.size() > MaxBacklog) {
        // Nothing is said, and nothing waits to be sent: the client reads
        // nothing anyway.
        drop();
        return;
    }
    m_socket->write(line);
}

void ClientConnection::drop()
{
    m_closing = true;
    m_patience.stop();
    m_socket->abort();
    disconnected();
}

void ClientConnection::close(const QByteArray &reason)
{
    if (m_closing)
        return;
    m_closing = true;
    m_patience.stop();
    if (!reason.isEmpty())
        m_socket->write("huh? " + reason + '\n');
    // Writes what is queued, then disconnected() follows; at once when
    // nothing is. A client that reads none of it is dropped after a while.
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        disconnected();
        return;
    }
    m_patience.disconnect();
    connect(&m_patience, &QTimer::timeout, this, &ClientConnection::drop);
    m_patience.start();
}

void ClientConnection::readLines()
{
    while (!m_closing && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(MaxLine);
        qsizetype from = 0;
        while (!m_closing && from < chunk.size()) {
            const qsizetype end = chunk.indexOf('\n', from);
            const QByteArrayView piece =
                QByteArrayView(chunk).sliced(from, (end < 0 ? chunk.size() : end) - from);
            if (!m_skipping)
                m_pending += piece;
            if (m_pending.size() > MaxLine) {
                m_pending.clear();
                m_skipping = true;
                send("huh? line longer than " + QByteArray::number(MaxLine) + " bytes; ignored\n");
            }
            if (end < 0)
                break;
            from = end + 1;
            if (m_skipping) {
                m_skipping = false;
                continue;
            }
            takeLine(std::exchange(m_pending, {}));
        }
    }
    // A line left half sent must be finished in time, and so must the first.
    if (!m_pending.isEmpty() || m_skipping || !m_heard)
        m_patience.start();
    else
        m_patience.stop();
}

void ClientConnection::takeLine(QByteArray line)
{
    m_heard = true;
    if (line.endsWith('\r'))
        line.chop(1);
    emit lineReceived(m_id, line);
}

void ClientConnection::lostPatience()
{
    const QByteArray seconds = QByteArray::number(double(m_patience.interval()) / 1000.0);
    close(m_heard ? "line not finished within " + seconds + " s"
                  : "nothing said within " + seconds + " s");
}

void ClientConnection::disconnected()
{
    // Once: a close that found the socket unconnected came here already,
    // and abort() may say it again.
    if (m_gone)
        return;
    m_gone = true;
    m_closing = true;
    m_patience.stop();
    emit closed(m_id);
}
