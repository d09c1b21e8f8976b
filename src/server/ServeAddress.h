#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// Where the display server listens. Only numeric addresses (and
// "localhost"), so that what the user typed is what is opened, without a
// name lookup.
struct ServeAddress {
    static constexpr quint16 DefaultPort = 13666;

    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    // 0: any free port, which the listening server then reports.
    quint16 port = DefaultPort;

    // Other machines can reach it.
    bool open() const { return !host.isLoopback(); }
    // "127.0.0.1:13666", "[::1]:13666".
    QString text() const;

    // "ADDRESS:PORT", "ADDRESS", "PORT" or empty (the default); an error,
    // one line, in *error otherwise.
    static std::optional<ServeAddress> parse(const QString &given, QString *error);
};
