#include "server/ServeAddress.h"

namespace {

std::optional<quint16> portNumber(const QString &text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok, 10);
    if (!ok || port > 65535 || text.startsWith(u'+'))
        return std::nullopt;
    return quint16(port);
}

std::optional<QHostAddress> hostAddress(const QString &text)
{
    if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    // QHostAddress would take "1234" as an IPv4 number; only dotted or
    // IPv6 forms are addresses here.
    if (!text.contains(u'.') && !text.contains(u':'))
        return std::nullopt;
    QHostAddress host;
    if (!host.setAddress(text))
        return std::nullopt;
    return host;
}

} // namespace

QString ServeAddress::text() const
{
    const QString address = host.protocol() == QAbstractSocket::IPv6Protocol
                                ? u'[' + host.toString() + u']'
                                : host.toString();
    return address + u':' + QString::number(port);
}

std::optional<ServeAddress> ServeAddress::parse(const QString &given, QString *error)
{
    ServeAddress address;
    if (given.isEmpty())
        return address;
    if (const std::optional<quint16> port = portNumber(given)) {
        address.port = *port;
        return address;
    }
    QString hostText = given;
    std::optional<QString> portText;
    if (given.startsWith(u'[')) {
        // [IPv6]:PORT or [IPv6]
        const qsizetype close = given.indexOf(u']');
        const QString rest = close > 0 ? given.mid(close + 1) : QString();
        hostText = close > 0 && (rest.isEmpty() || rest.startsWith(u':')) ? given.mid(1, close - 1)
                                                                          : QString();
        if (rest.startsWith(u':'))
            portText = rest.mid(1);
    } else if (given.count(u':') == 1) {
        const qsizetype colon = given.indexOf(u':');
        hostText = given.left(colon);
        portText = given.mid(colon + 1);
    }
    const std::optional<QHostAddress> host = hostAddress(hostText);
    if (!host) {
        *error = QStringLiteral("--serve: \"%1\" is not an address to listen on; give a numeric "
                                "address and port such as 127.0.0.1:13666")
                     .arg(given);
        return std::nullopt;
    }
    address.host = *host;
    if (portText) {
        const std::optional<quint16> port = portNumber(*portText);
        if (!port) {
            *error =
                QStringLiteral("--serve: \"%1\" is not a port number (0 to 65535)").arg(*portText);
            return std::nullopt;
        }
        address.port = *port;
    }
    return address;
}
