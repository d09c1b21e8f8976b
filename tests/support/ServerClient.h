#pragma once

#include <QTcpSocket>
#include <QTest>

// A client of the display server on a socket of its own, read without
// blocking the event loop the server runs in.
class ServerClient {
public:
    explicit ServerClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }
    bool connected() { return m_socket.waitForConnected(5000); }
    void say(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // The next line the server sent, without its end; empty when none came.
    QByteArray answer()
    {
        if (!QTest::qWaitFor([this] { return m_socket.canReadLine(); }, 5000))
            return {};
        return m_socket.readLine().chopped(1);
    }
    bool closedByServer()
    {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
};
