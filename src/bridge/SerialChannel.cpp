#include "bridge/SerialChannel.h"

#include "bridge_protocol.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Long enough for a full frame at any rate a board takes.
constexpr int WriteTimeoutMs = 1000;

std::string reasonOf(const QSerialPort &port)
{
    return port.errorString().toStdString();
}

// The line is opened before the program's application object exists, so
// that a refusal needs no display. Qt's port then cannot register its socket
// notifiers and says so; the blocking calls used here poll the line
// themselves and need none.
QtMessageHandler qtHandler = nullptr;
void withoutNotifierWarning(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (!message.startsWith(QLatin1String("QSocketNotifier: Can only be used with threads")))
        qtHandler(type, context, message);
}

} // namespace

SerialChannel::QuietNotifiers::QuietNotifiers()
{
    if (!QCoreApplication::instance() && !qtHandler)
        qtHandler = qInstallMessageHandler(withoutNotifierWarning);
    else
        m_quiet = false;
}

SerialChannel::QuietNotifiers::~QuietNotifiers()
{
    if (m_quiet)
        qInstallMessageHandler(std::exchange(qtHandler, nullptr));
}

std::unique_ptr<SerialChannel> SerialChannel::open(const QString &device, std::string *error)
{
    auto channel = std::make_unique<SerialChannel>();
    QSerialPort &port = channel->m_port;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) {
        *error = port.error() == QSerialPort::PermissionError
                     ? reasonOf(port) + " (busy, or add your user to the group dialout)"
                     : reasonOf(port);
        return nullptr;
    }
    if (!port.setBaudRate(qint32(BRIDGE_BAUD)) || !port.setDataBits(QSerialPort::Data8) ||
        !port.setParity(QSerialPort::NoParity) || !port.setStopBits(QSerialPort::OneStop) ||
        !port.setFlowControl(QSerialPort::NoFlowControl)) {
        *error =
            "cannot set the line to " + std::to_string(BRIDGE_BAUD) + " baud: " + reasonOf(port);
        return nullptr;
    }
    return channel;
}

bool SerialChannel::send(const std::vector<std::uint8_t> &bytes, std::string *error)
{
    if (m_port.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) !=
        qint64(bytes.size())) {
        *error = reasonOf(m_port);
        return false;
    }
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(WriteTimeoutMs)) {
            *error = m_port.error() == QSerialPort::TimeoutError ? "the line takes no more bytes"
                                                                 : reasonOf(m_port);
            return false;
        }
    }
    return true;
}

bool SerialChannel::receive(std::vector<std::uint8_t> *bytes, int timeoutMs, std::string *error)
{
    if (m_port.bytesAvailable() == 0 && !m_port.waitForReadyRead(timeoutMs)) {
        if (m_port.error() != QSerialPort::TimeoutError) {
            *error = reasonOf(m_port);
            return false;
        }
        m_port.clearError();
        return true;
    }
    const QByteArray data = m_port.readAll();
    bytes->insert(bytes->end(), data.begin(), data.end());
    return true;
}
