#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// One client's socket, cut into lines within the server's limits: a line of
// at most MaxLine bytes (a longer one is answered and skipped, the client
// stays), a first line within Patience of connecting and no line left half
// sent for longer (the client is closed with the reason), and at most
// MaxBacklog bytes of answers the client has not read (dropped at once).
class ClientConnection : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype MaxLine = 8192;
    static constexpr qint64 MaxBacklog = 64 * 1024;
    static constexpr std::chrono::milliseconds Patience{30000};

    // Takes the socket over.
    ClientConnection(QTcpSocket *socket, quint64 id, std::chrono::milliseconds patience,
                     QObject *parent = nullptr);

    quint64 id() const { return m_id; }
    // "127.0.0.1:50312".
    QString peer() const;
    void send(const QByteArray &line);
    // Says why with a "huh?" line first, when there is a reason; the
    // connection is gone once closed() is emitted.
    void close(const QByteArray &reason = {});

    // What a client's socket is set up with before it is read; also for a
    // connection refused at once.
    static void limit(QTcpSocket *socket);

signals:
    void lineReceived(quint64 id, const QByteArray &line);
    void closed(quint64 id);

private:
    void readLines();
    void takeLine(QByteArray line);
    void lostPatience();
    // At once, without a word or the answers still queued.
    void drop();
    void disconnected();

    QTcpSocket *m_socket;
    quint64 m_id;
    QByteArray m_pending;
    // The rest of an over-long line, up to its end, is dropped.
    bool m_skipping = false;
    bool m_closing = false;
    bool m_heard = false;
    bool m_gone = false;
    QTimer m_patience;
};
