#include "bridge/BridgePortIo.h"

#include "bridge_protocol.h"
#include "platform/ParallelPort.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

// How long one look at the line waits; a wait counts these down.
constexpr int SliceMs = 50;
// How often the event loop looks for the answers to the runs under way,
// when someone listens for the I2C writes that fail.
constexpr int ListenEveryMs = 20;
// How often the greeting is said while the board starts: opening the line
// restarts many boards, and their boot loader takes a while.
constexpr int HelloEveryMs = 250;

std::string nakReason(const std::vector<std::uint8_t> &payload)
{
    switch (payload.empty() ? 0 : payload[0]) {
    case BRIDGE_NAK_CHECKSUM:
        return "a frame arrived damaged (checksum)";
    case BRIDGE_NAK_LENGTH:
        return "a frame was too long";
    case BRIDGE_NAK_TYPE:
        return "a frame of an unknown type";
    case BRIDGE_NAK_OPERATION:
        return "an unknown operation";
    default:
        return "for an unknown reason";
    }
}

} // namespace

BridgePortIo::BridgePortIo(std::string device, OpenChannel open, int answerTimeoutMs)
    : m_device(std::move(device))
    , m_open(std::move(open))
    , m_answerTimeoutMs(answerTimeoutMs)
{}

BridgePortIo::~BridgePortIo()
{
    // The last writes still reach the board; its pauses are not waited for.
    flush();
}

std::string BridgePortIo::said(const std::string &what) const
{
    return m_device + ": " + what;
}

bool BridgePortIo::connect(std::string *error)
{
    dropLine();
    std::unique_ptr<BridgeChannel> channel = m_open(error);
    if (!channel) {
        *error = said(*error);
        return false;
    }
    m_channel = std::move(channel);
    if (!handshake(error)) {
        m_channel.reset();
        return false;
    }
    ++m_connections;
    // The board starts with all its lines low.
    m_data = 0;
    m_control = 0;
    return true;
}

bool BridgePortIo::handshake(std::string *error)
{
    for (int waited = 0; waited < m_answerTimeoutMs;) {
        const BridgeFrame hello{BRIDGE_HELLO, ++m_seq, {}};
        std::string reason;
        if (!m_channel->send(encodeBridgeFrame(hello), &reason)) {
            *error = said(reason);
            return false;
        }
        for (int slice = 0; slice < HelloEveryMs && waited < m_answerTimeoutMs;) {
            while (const auto result = m_reader.next()) {
                // What a starting board says first is no frame of ours.
                if (result->damage != BridgeFrameReader::Damage::None ||
                    result->frame.type != BRIDGE_HELLO_REPLY)
                    continue;
                const std::vector<std::uint8_t> &p = result->frame.payload;
                if (p.size() < 3) {
                    *error = said("the bridge's greeting is cut short");
                    return false;
                }
                m_identity.version = p[0];
                m_identity.bufferSize = p[1] | p[2] << 8;
                m_identity.name.assign(p.begin() + 3, p.end());
                // A board of version 1 still drives the parallel wirings.
                if (m_identity.version < 1 || m_identity.version > BRIDGE_PROTOCOL_VERSION) {
                    *error = said("the bridge speaks protocol version " +
                                  std::to_string(m_identity.version) + ", this program version " +
                                  std::to_string(BRIDGE_PROTOCOL_VERSION) +
                                  "; flash the firmware that comes with this program");
                    return false;
                }
                if (m_identity.bufferSize < BRIDGE_MAX_FRAME) {
                    *error = said("the bridge's buffer is too small for a frame");
                    return false;
                }
                m_reader.clear();
                return true;
            }
            std::vector<std::uint8_t> bytes;
            if (!m_channel->receive(&bytes, SliceMs, &reason)) {
                *error = said(reason);
                return false;
            }
            if (bytes.empty()) {
                slice += SliceMs;
                waited += SliceMs;
            }
            m_reader.feed(bytes.data(), bytes.size());
        }
    }
    *error = said(m_reader.midFrame()
                      ? "the bridge's answer was cut short"
                      : "no bridge answered within " + std::to_string(m_answerTimeoutMs) +
                            " ms (is the bridge firmware on the board?)");
    return false;
}

void BridgePortIo::write(std::uint16_t address, std::uint8_t value)
{
    const auto location = ParallelPort::locate(address);
    if (!location || failed())
        return;
    if (location->reg == ParallelPort::Data) {
        m_data = value;
        queue({BRIDGE_OP_WRITE_DATA, value});
    } else if (location->reg == ParallelPort::Control) {
        m_control = value;
        queue({BRIDGE_OP_WRITE_CONTROL, value});
    }
    // The status register takes no writes, as on a real port.
}

std::uint8_t BridgePortIo::read(std::uint16_t address)
{
    const auto location = ParallelPort::locate(address);
    if (!location || failed())
        return 0xFF;
    if (location->reg == ParallelPort::Data)
        return m_data;
    if (location->reg == ParallelPort::Control)
        return m_control;
    m_value.reset();
    queue({BRIDGE_OP_READ, std::uint8_t(ParallelPort::Status)});
    if (!sendRun() || !awaitRuns(0) || !m_value)
        return 0xFF;
    return *m_value;
}

void BridgePortIo::portChosen()
{
    if (!failed())
        return;
    std::string error;
    if (!connect(&error))
        fail(error);
}

void BridgePortIo::pause(std::uint32_t microseconds)
{
    if (failed() || microseconds == 0)
        return;
    std::uint32_t ms = microseconds / 1000;
    const std::uint32_t us = microseconds % 1000;
    const bool long_ = ms > 0;
    while (ms > 0) {
        const std::uint16_t step = std::uint16_t(std::min<std::uint32_t>(ms, 0xFFFF));
        queue({BRIDGE_OP_PAUSE_MS, std::uint8_t(step), std::uint8_t(step >> 8)}, step);
        ms -= step;
    }
    if (us > 0)
        queue({BRIDGE_OP_PAUSE_US, std::uint8_t(us), std::uint8_t(us >> 8)}, 1);
    // The host waits out the same pause: the board works meanwhile.
    if (long_)
        flush();
}

void BridgePortIo::flush()
{
    if (!failed())
        sendRun();
}

bool BridgePortIo::finish()
{
    flush();
    return !failed() && awaitRuns(0);
}

void BridgePortIo::collect()
{
    if (failed())
        return;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!m_channel->receive(&bytes, 0, &reason)) {
        fail(said("the line was lost: " + reason));
        return;
    }
    m_reader.feed(bytes.data(), bytes.size());
    while (const auto result = m_reader.next()) {
        if (!take(*result))
            return;
    }
}

const std::size_t BridgePortIo::MaxI2cWrite = BRIDGE_MAX_PAYLOAD - 3;

bool BridgePortIo::hasI2c() const
{
    return m_identity.version >= BRIDGE_FIRST_I2C_VERSION;
}

void BridgePortIo::i2cClock(std::uint8_t clock)
{
    if (!failed())
        queue({BRIDGE_OP_I2C_CLOCK, clock});
}

bool BridgePortIo::i2cWrite(std::uint8_t address, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MaxI2cWrite)
        return false;
    if (failed())
        return true;
    std::vector<std::uint8_t> op{BRIDGE_OP_I2C_WRITE, address, std::uint8_t(bytes.size())};
    op.insert(op.end(), bytes.begin(), bytes.end());
    queue(op);
    return true;
}

void BridgePortIo::listenLater()
{
    if (m_listening || !m_i2cHeard || m_inFlight.empty() || !QCoreApplication::instance())
        return;
    m_listening = true;
    QTimer::singleShot(ListenEveryMs, &m_context, [this] {
        m_listening = false;
        collect();
        listenLater();
    });
}

void BridgePortIo::queue(std::span<const std::uint8_t> op, std::uint64_t pauseMs)
{
    if (m_ops.size() + op.size() > BRIDGE_MAX_PAYLOAD && !sendRun())
        return;
    m_ops.insert(m_ops.end(), op.begin(), op.end());
    m_opsPauseMs += pauseMs;
    if (!m_flushPending && QCoreApplication::instance()) {
        m_flushPending = true;
        QTimer::singleShot(0, &m_context, [this] {
            m_flushPending = false;
            flush();
            listenLater();
        });
    }
}

bool BridgePortIo::sendRun()
{
    if (m_ops.empty())
        return !failed();
    const BridgeFrame run{BRIDGE_RUN, ++m_seq, std::move(m_ops)};
    const std::uint64_t pauseMs = m_opsPauseMs;
    m_ops.clear();
    m_opsPauseMs = 0;
    const std::size_t size = BRIDGE_HEADER_SIZE + run.payload.size() + 1;
    // The device's buffer takes only so much ahead of its work.
    for (;;) {
        std::size_t under = 0;
        for (const InFlight &each : m_inFlight)
            under += each.size;
        if (under + size <= std::size_t(m_identity.bufferSize) || m_inFlight.empty())
            break;
        if (!awaitRuns(m_inFlight.size() - 1))
            return false;
    }
    if (!send(run))
        return false;
    m_inFlight.push_back({run.seq, size, pauseMs});
    return true;
}

bool BridgePortIo::send(const BridgeFrame &frame)
{
    std::string reason;
    if (!m_channel->send(encodeBridgeFrame(frame), &reason)) {
        fail(said("the line was lost: " + reason));
        return false;
    }
    return true;
}

bool BridgePortIo::awaitRuns(std::size_t keep)
{
    // The device answers a run once its pauses are over.
    const auto pauses = [this] {
        return std::accumulate(
            m_inFlight.begin(), m_inFlight.end(), std::uint64_t(0),
            [](std::uint64_t sum, const InFlight &each) { return sum + each.pauseMs; });
    };
    std::uint64_t waited = 0;
    while (m_inFlight.size() > keep) {
        if (const auto result = m_reader.next()) {
            if (!take(*result))
                return false;
            waited = 0;
            continue;
        }
        if (waited >= std::uint64_t(m_answerTimeoutMs) + pauses()) {
            fail(said(m_reader.midFrame() ? "the bridge's answer was cut short"
                                          : "the bridge stopped answering"));
            return false;
        }
        std::vector<std::uint8_t> bytes;
        std::string reason;
        if (!m_channel->receive(&bytes, SliceMs, &reason)) {
            fail(said("the line was lost: " + reason));
            return false;
        }
        if (bytes.empty())
            waited += SliceMs;
        m_reader.feed(bytes.data(), bytes.size());
    }
    return true;
}

bool BridgePortIo::take(const BridgeFrameReader::Result &result)
{
    const BridgeFrame &frame = result.frame;
    if (result.damage != BridgeFrameReader::Damage::None) {
        fail(said("the bridge's answer arrived damaged"));
        return false;
    }
    if (frame.type == BRIDGE_NAK) {
        fail(said("the bridge refused " + nakReason(frame.payload)));
        return false;
    }
    if (frame.type == BRIDGE_I2C_FAILED && frame.payload.size() == 3) {
        if (m_i2cHeard)
            m_i2cHeard({frame.payload[0], frame.payload[1], frame.payload[2]});
        return true;
    }
    if (frame.type == BRIDGE_VALUE && frame.payload.size() == 2) {
        m_value = frame.payload[1];
        return true;
    }
    if (frame.type == BRIDGE_ACK) {
        if (m_inFlight.empty() || m_inFlight.front().seq != frame.seq) {
            fail(said("the bridge answered a run that was not sent"));
            return false;
        }
        m_inFlight.pop_front();
        return true;
    }
    fail(said("the bridge sent a frame of an unknown kind"));
    return false;
}

void BridgePortIo::dropLine()
{
    m_channel.reset();
    m_reader.clear();
    m_ops.clear();
    m_opsPauseMs = 0;
    m_inFlight.clear();
}

void BridgePortIo::fail(const std::string &reason)
{
    dropLine();
    if (m_report)
        m_report(reason);
}
