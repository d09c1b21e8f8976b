#include "BoardSide.h"
#include "bridge/BridgeFrame.h"
#include "bridge/BridgeI2cBus.h"
#include "bridge/BridgePortIo.h"
#include "bridge_protocol.h"
#include "lcd/LcdLink.h"
#include "platform/ObservedPortIo.h"

#include <QTest>

#include <deque>

using Bytes = std::vector<std::uint8_t>;
Q_DECLARE_METATYPE(Bytes)

namespace {

// How a fake device answers.
enum class Answer {
    Good,
    Nothing,      // the device is silent
    WrongVersion, // a greeting of a protocol version to come
    CutShort,     // the first bytes of an answer, then silence
    BadChecksum,  // an answer with its CRC spoilt
    Nak,          // refuses each run as damaged
    WrongSeq,     // acknowledges a run that was never sent
};

// A device at the end of the line that speaks the protocol from its own
// table: it answers the greeting and every run, and logs what each run asked
// for as "D41 C04 P10ms R1", runs apart by " / ".
class FakeDevice : public BridgeChannel {
public:
    Answer helloAnswer = Answer::Good;
    Answer runAnswer = Answer::Good;
    int bufferSize = 256;
    bool unplugged = false;     // sends fail, as with a pulled cable
    bool ackWhenAsked = false;  // a run is done only at the host's next look
    std::uint8_t status = 0x78; // what the status inputs read
    std::uint8_t version = BRIDGE_PROTOCOL_VERSION;
    // The outcome of every I2C write (0: acknowledged), and the bytes
    // acknowledged before a refused one; as the firmware, only the first
    // failure is told, and nothing written until the clock is chosen again.
    std::uint8_t i2cOutcome = 0;
    std::uint8_t i2cAcked = 0;
    QStringList runs;
    std::size_t mostUnanswered = 0; // the most bytes sent and not yet done

    bool send(const Bytes &bytes, std::string *error) override
    {
        if (unplugged) {
            *error = "Input/output error";
            return false;
        }
        m_reader.feed(bytes.data(), bytes.size());
        while (const auto result = m_reader.next())
            answer(result->frame, bytes.size());
        return true;
    }

    bool receive(Bytes *bytes, int, std::string *error) override
    {
        if (unplugged) {
            *error = "Input/output error";
            return false;
        }
        if (ackWhenAsked && !m_pending.empty()) {
            m_unanswered -= m_pending.front().second;
            put(m_pending.front().first);
            m_pending.pop_front();
        }
        bytes->insert(bytes->end(), m_outbox.begin(), m_outbox.end());
        m_outbox.clear();
        return true;
    }

private:
    void put(const Bytes &bytes) { m_outbox.insert(m_outbox.end(), bytes.begin(), bytes.end()); }

    void answer(const BridgeFrame &frame, std::size_t size)
    {
        const Answer kind = frame.type == BRIDGE_HELLO ? helloAnswer : runAnswer;
        BridgeFrame reply{BRIDGE_ACK, frame.seq, {}};
        if (frame.type == BRIDGE_HELLO) {
            reply = bridgeGreeting(frame.seq, bufferSize, "Fake",
                                   kind == Answer::WrongVersion ? BRIDGE_PROTOCOL_VERSION + 1
                                                                : version);
        } else {
            m_lastSeq = frame.seq;
            runs << logOf(frame.payload);
            if (kind == Answer::Nak)
                reply = {BRIDGE_NAK, frame.seq, {BRIDGE_NAK_CHECKSUM}};
            if (kind == Answer::WrongSeq)
                reply.seq = std::uint8_t(frame.seq + 7);
        }
        Bytes bytes = encodeBridgeFrame(reply);
        switch (kind) {
        case Answer::Nothing:
            return;
        case Answer::CutShort:
            bytes.resize(3);
            break;
        case Answer::BadChecksum:
            bytes.back() ^= 0xFF;
            break;
        default:
            break;
        }
        if (frame.type == BRIDGE_RUN && ackWhenAsked) {
            m_unanswered += size;
            mostUnanswered = std::max(mostUnanswered, m_unanswered);
            m_pending.emplace_back(bytes, size);
            return;
        }
        put(bytes);
    }

    QString logOf(const Bytes &payload)
    {
        QStringList items;
        for (const BridgeOp &op : bridgeOps(payload)) {
            const unsigned arg = op.argument;
            switch (op.code) {
            case BRIDGE_OP_WRITE_DATA:
                items << QStringLiteral("D%1").arg(arg, 2, 16, QLatin1Char('0')).toUpper();
                break;
            case BRIDGE_OP_WRITE_CONTROL:
                items << QStringLiteral("C%1").arg(arg, 2, 16, QLatin1Char('0')).toUpper();
                break;
            case BRIDGE_OP_READ:
                items << QStringLiteral("R%1").arg(arg);
                put(encodeBridgeFrame({BRIDGE_VALUE, m_lastSeq, {std::uint8_t(arg), status}}));
                break;
            case BRIDGE_OP_PAUSE_US:
                items << QStringLiteral("P%1us").arg(arg);
                break;
            case BRIDGE_OP_I2C_CLOCK:
                items << QStringLiteral("K%1").arg(arg);
                m_i2cHeld = false;
                break;
            case BRIDGE_OP_I2C_WRITE:
                items << QStringLiteral("I%1:%2")
                             .arg(arg, 2, 16, QLatin1Char('0'))
                             .arg(QString::fromLatin1(
                                 QByteArray(reinterpret_cast<const char *>(op.bytes.data()),
                                            qsizetype(op.bytes.size()))
                                     .toHex()))
                             .toUpper();
                if (i2cOutcome && !m_i2cHeld) {
                    m_i2cHeld = true;
                    put(encodeBridgeFrame(
                        {BRIDGE_I2C_FAILED, m_lastSeq, {i2cOutcome, i2cAcked, std::uint8_t(arg)}}));
                }
                break;
            default:
                items << QStringLiteral("P%1ms").arg(arg);
            }
        }
        return items.join(QLatin1Char(' '));
    }

    BridgeFrameReader m_reader;
    Bytes m_outbox;
    std::uint8_t m_lastSeq = 0;
    bool m_i2cHeld = false;
    std::deque<std::pair<Bytes, std::size_t>> m_pending;
    std::size_t m_unanswered = 0;
};

// A bridge on a fake device that the test keeps a hand on; short waits, as
// a fake that does not answer never will.
struct Rig {
    FakeDevice *device = nullptr; // owned by the bridge once connected
    bool openFails = false;
    QStringList reports;
    BridgePortIo bridge{"/dev/fake",
                        [this](std::string *error) -> std::unique_ptr<BridgeChannel> {
                            if (openFails) {
                                *error = "No such file or directory";
                                return nullptr;
                            }
                            auto fake = std::make_unique<FakeDevice>();
                            if (device)
                                *fake = *device;
                            device = fake.get();
                            return fake;
                        },
                        100};

    Rig()
    {
        bridge.setFailureReport(
            [this](const std::string &message) { reports << QString::fromStdString(message); });
    }
};

} // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(I2cBus::Result)

class TestBridgePortIo : public QObject {
    Q_OBJECT

private slots:
    void crcIsTheStandardCrc8();
    void frames_data();
    void frames();
    void handshake_data();
    void handshake();
    void runs_data();
    void runs();
    void eventLoopSendsWhatIsLeft();
    void statusIsReadFromTheDevice();
    void neverMoreUnderwayThanTheDeviceHolds();
    void lostDevice_data();
    void lostDevice();
    void choosingThePortInTheProgramReconnects();
    void i2cWrites_data();
    void i2cWrites();
    void i2cRefusedOnTheHost_data();
    void i2cRefusedOnTheHost();
    void i2cFailureIsNoticedByTheEventLoop();
};

void TestBridgePortIo::crcIsTheStandardCrc8()
{
    // The check value of CRC-8 with polynomial 0x07.
    std::uint8_t crc = 0;
    for (char c : std::string("123456789"))
        crc = bridge_crc8(crc, std::uint8_t(c));
    QCOMPARE(crc, std::uint8_t(0xF4));
}

void TestBridgePortIo::frames_data()
{
    // What arrives, fed in pieces of pieceSize, read as "type:seq:payload" or
    // the damage; frames apart by " / ".
    QTest::addColumn<Bytes>("line");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("midFrame");

    const Bytes ack = encodeBridgeFrame({BRIDGE_ACK, 7, {}});
    const Bytes value = encodeBridgeFrame({BRIDGE_VALUE, 8, {1, 0x78}});
    Bytes both = ack;
    both.insert(both.end(), value.begin(), value.end());
    Bytes noise{0x00, 0x42, 0xFF};
    noise.insert(noise.end(), ack.begin(), ack.end());
    Bytes damaged = value;
    damaged.back() ^= 1;
    damaged.insert(damaged.end(), ack.begin(), ack.end());
    Bytes tooLong{BRIDGE_SYNC, BRIDGE_ACK, 1, BRIDGE_MAX_PAYLOAD + 1};
    tooLong.insert(tooLong.end(), ack.begin(), ack.end());
    const Bytes shortFrame(value.begin(), value.end() - 2);

    QTest::newRow("two frames at once") << both << 64 << "61:7: / 76:8:0178" << false;
    QTest::newRow("byte by byte") << both << 1 << "61:7: / 76:8:0178" << false;
    QTest::newRow("noise before a frame") << noise << 64 << "61:7:" << false;
    QTest::newRow("bad checksum, then a good frame")
        << damaged << 64 << "checksum / 61:7:" << false;
    QTest::newRow("length beyond any frame") << tooLong << 64 << "length / 61:7:" << false;
    QTest::newRow("short frame") << shortFrame << 64 << "" << true;
}

void TestBridgePortIo::frames()
{
    QFETCH(Bytes, line);
    QFETCH(int, pieceSize);
    QFETCH(QString, read);
    QFETCH(bool, midFrame);

    BridgeFrameReader reader;
    QStringList frames;
    for (std::size_t at = 0; at < line.size(); at += std::size_t(pieceSize)) {
        reader.feed(line.data() + at, std::min(std::size_t(pieceSize), line.size() - at));
        while (const auto result = reader.next()) {
            if (result->damage == BridgeFrameReader::Damage::Checksum)
                frames << QStringLiteral("checksum");
            else if (result->damage == BridgeFrameReader::Damage::Length)
                frames << QStringLiteral("length");
            else
                frames << QStringLiteral("%1:%2:%3")
                              .arg(result->frame.type, 0, 16)
                              .arg(result->frame.seq)
                              .arg(QString::fromLatin1(
                                  QByteArray(
                                      reinterpret_cast<const char *>(result->frame.payload.data()),
                                      qsizetype(result->frame.payload.size()))
                                      .toHex()));
        }
    }
    QCOMPARE(frames.join(QStringLiteral(" / ")), read);
    QCOMPARE(reader.midFrame(), midFrame);
}

void TestBridgePortIo::handshake_data()
{
    QTest::addColumn<bool>("openFails");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QString>("error"); // empty: connected

    QTest::newRow("answers") << false << Answer::Good << 256 << "";
    QTest::newRow("no such device")
        << true << Answer::Good << 256 << "/dev/fake: No such file or directory";
    QTest::newRow("no answer")
        << false << Answer::Nothing << 256
        << "/dev/fake: no bridge answered within 100 ms (is the bridge firmware on the board?)";
    QTest::newRow("wrong version")
        << false << Answer::WrongVersion << 256
        << "/dev/fake: the bridge speaks protocol version 3, this program version 2; flash the "
           "firmware that comes with this program";
    QTest::newRow("short frame") << false << Answer::CutShort << 256
                                 << "/dev/fake: the bridge's answer was cut short";
    // A starting board may say anything before its firmware runs.
    QTest::newRow("bad checksum: no answer")
        << false << Answer::BadChecksum << 256
        << "/dev/fake: no bridge answered within 100 ms (is the bridge firmware on the board?)";
    QTest::newRow("buffer smaller than a frame")
        << false << Answer::Good << 8 << "/dev/fake: the bridge's buffer is too small for a frame";
}

void TestBridgePortIo::handshake()
{
    QFETCH(bool, openFails);
    QFETCH(Answer, answer);
    QFETCH(int, bufferSize);
    QFETCH(QString, error);

    Rig rig;
    FakeDevice fake;
    fake.helloAnswer = answer;
    fake.bufferSize = bufferSize;
    rig.device = &fake;
    rig.openFails = openFails;
    std::string reason;
    QCOMPARE(rig.bridge.connect(&reason), error.isEmpty());
    QCOMPARE(QString::fromStdString(reason), error);
    if (error.isEmpty())
        QCOMPARE(rig.bridge.identity().name, std::string("Fake"));
    QCOMPARE(rig.reports, QStringList()); // said by the caller, not as a loss
}

void TestBridgePortIo::runs_data()
{
    // A script of writes ("W 378 41"), pauses ("P 1500" microseconds) and
    // flushes ("F"), and the runs that reach the device.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("runs");

    QTest::newRow("writes wait for a flush") << "W 378 41 | W 37A 04 | W 37A 00 | F"
                                             << "D41 C04 C00";
    QTest::newRow("a pause of a millisecond or more sends the run")
        << "W 378 41 | P 10000 | W 37A 04 | P 10000 | W 37A 00 | F"
        << "D41 P10ms / C04 P10ms / C00";
    QTest::newRow("a short pause stays in the run") << "W 378 41 | P 40 | W 37A 04 | F"
                                                    << "D41 P40us C04";
    QTest::newRow("milliseconds and the rest") << "P 2500 | F"
                                               << "P2ms P500us";
    QTest::newRow("beyond 65535 ms in two steps") << "P 70000000"
                                                  << "P65535ms P4465ms";
    QTest::newRow("every base reaches the board") << "W 278 01 | W 3BE 0C | W 379 FF | W 400 12 | F"
                                                  << "D01 C0C";
    // 33 writes of two bytes do not fit the 64 bytes of one frame.
    QTest::newRow("a full frame goes out")
        << "W 378 00 | W 378 01 | W 378 02 | W 378 03 | W 378 04 | W 378 05 | W 378 06 | "
           "W 378 07 | W 378 08 | W 378 09 | W 378 0A | W 378 0B | W 378 0C | W 378 0D | "
           "W 378 0E | W 378 0F | W 378 10 | W 378 11 | W 378 12 | W 378 13 | W 378 14 | "
           "W 378 15 | W 378 16 | W 378 17 | W 378 18 | W 378 19 | W 378 1A | W 378 1B | "
           "W 378 1C | W 378 1D | W 378 1E | W 378 1F | W 378 20 | F"
        << "D00 D01 D02 D03 D04 D05 D06 D07 D08 D09 D0A D0B D0C D0D D0E D0F D10 D11 D12 D13 D14 "
           "D15 D16 D17 D18 D19 D1A D1B D1C D1D D1E D1F / D20";
}

void TestBridgePortIo::runs()
{
    QFETCH(QString, script);
    QFETCH(QString, runs);

    Rig rig;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    for (const QString &step : script.split(QStringLiteral(" | "))) {
        const QStringList parts = step.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("W"))
            rig.bridge.write(std::uint16_t(parts[1].toUInt(nullptr, 16)),
                             std::uint8_t(parts[2].toUInt(nullptr, 16)));
        else if (parts[0] == QLatin1String("P"))
            rig.bridge.pause(parts[1].toUInt());
        else
            rig.bridge.flush();
    }
    QVERIFY(rig.bridge.finish());
    QCOMPARE(rig.device->runs.join(QStringLiteral(" / ")), runs);
    QCOMPARE(rig.reports, QStringList());
}

void TestBridgePortIo::eventLoopSendsWhatIsLeft()
{
    Rig rig;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    rig.bridge.write(0x378, 0x41);
    rig.bridge.write(0x37A, 0x04);
    QCOMPARE(rig.device->runs, QStringList());
    // Once the handler that wrote them has returned.
    QCoreApplication::processEvents();
    QCOMPARE(rig.device->runs, QStringList{QStringLiteral("D41 C04")});
    rig.bridge.write(0x37A, 0x00);
    QCoreApplication::processEvents();
    QCOMPARE(rig.device->runs, QStringList({QStringLiteral("D41 C04"), QStringLiteral("C00")}));
}

void TestBridgePortIo::statusIsReadFromTheDevice()
{
    Rig rig;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    rig.device->status = 0x58;
    rig.bridge.write(0x378, 0x41);
    rig.bridge.write(0x37A, 0x0B);
    // The data and control registers read back what was written, at once.
    QCOMPARE(rig.bridge.read(0x378), std::uint8_t(0x41));
    QCOMPARE(rig.bridge.read(0x37A), std::uint8_t(0x0B));
    QCOMPARE(rig.device->runs, QStringList());
    // The status read waits its turn behind the writes.
    QCOMPARE(rig.bridge.read(0x379), std::uint8_t(0x58));
    QCOMPARE(rig.device->runs, QStringList{QStringLiteral("D41 C0B R1")});
    QCOMPARE(rig.bridge.read(0x500), std::uint8_t(0xFF));
}

void TestBridgePortIo::neverMoreUnderwayThanTheDeviceHolds()
{
    Rig rig;
    FakeDevice fake;
    fake.bufferSize = 100;
    fake.ackWhenAsked = true;
    rig.device = &fake;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    for (int i = 0; i < 40; ++i) {
        rig.bridge.write(0x378, std::uint8_t(i));
        rig.bridge.pause(1000);
    }
    QVERIFY(rig.bridge.finish());
    QCOMPARE(rig.device->runs.size(), 40);
    QVERIFY(rig.device->mostUnanswered > 0);
    QVERIFY2(rig.device->mostUnanswered <= 100, qPrintable(QString::number(fake.mostUnanswered)));
}

void TestBridgePortIo::lostDevice_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<QString>("report");

    QTest::newRow("cable pulled") << Answer::Good << true
                                  << "/dev/fake: the line was lost: Input/output error";
    QTest::newRow("no acknowledgement")
        << Answer::Nothing << false << "/dev/fake: the bridge stopped answering";
    QTest::newRow("short frame") << Answer::CutShort << false
                                 << "/dev/fake: the bridge's answer was cut short";
    QTest::newRow("bad checksum") << Answer::BadChecksum << false
                                  << "/dev/fake: the bridge's answer arrived damaged";
    QTest::newRow("refused") << Answer::Nak << false
                             << "/dev/fake: the bridge refused a frame arrived damaged (checksum)";
    QTest::newRow("acknowledges another run")
        << Answer::WrongSeq << false << "/dev/fake: the bridge answered a run that was not sent";
}

void TestBridgePortIo::lostDevice()
{
    QFETCH(Answer, answer);
    QFETCH(bool, unplugged);
    QFETCH(QString, report);

    Rig rig;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    rig.device->runAnswer = answer;
    rig.device->unplugged = unplugged;
    rig.bridge.write(0x378, 0x41);
    QCOMPARE(rig.bridge.read(0x379), std::uint8_t(0xFF));
    QVERIFY(rig.bridge.failed());
    // Said once; what follows goes nowhere and says nothing more.
    rig.bridge.write(0x37A, 0x04);
    rig.bridge.pause(10000);
    QCOMPARE(rig.bridge.read(0x378), std::uint8_t(0xFF));
    QCOMPARE(rig.reports, QStringList{report});

    // Choosing the port again finds the board again, when it is back.
    FakeDevice back;
    rig.device = &back;
    rig.bridge.portChosen();
    QVERIFY(!rig.bridge.failed());
    rig.bridge.write(0x378, 0x42);
    QCOMPARE(rig.bridge.read(0x379), std::uint8_t(0x78));
    QCOMPARE(rig.device->runs, QStringList{QStringLiteral("D42 R1")});
    QCOMPARE(rig.reports.size(), 1);
}

void TestBridgePortIo::choosingThePortInTheProgramReconnects()
{
    // As the program holds it: behind the observing wrapper, in the link.
    Rig rig;
    std::string error;
    QVERIFY(rig.bridge.connect(&error));
    ObservedPortIo observed(rig.bridge, [] { return std::uint64_t(0); });
    LcdLink link(observed, [](std::chrono::microseconds, const ProgramEnding &) {});
    link.SetPortBase(0x378);
    rig.device->unplugged = true;
    link.cycles().data('A');
    rig.bridge.flush();
    QVERIFY(rig.bridge.failed());

    FakeDevice back;
    rig.device = &back;
    link.SetPortBase(0x278);
    QVERIFY(!rig.bridge.failed());
    link.cycles().data('B');
    QVERIFY(rig.bridge.finish());
    QCOMPARE(rig.device->runs, QStringList{QStringLiteral("D42 C04 C00")});
    QCOMPARE(rig.reports.size(), 1);
}

void TestBridgePortIo::i2cWrites_data()
{
    // Two writes go out in one run behind the clock; the board's answer to
    // them, what finish() and a write after it give, and what the next
    // write after reconnect() sends.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("acked");
    QTest::addColumn<I2cBus::Result>("result");
    QTest::addColumn<QString>("error");

    QTest::newRow("acknowledged") << 0 << 0 << I2cBus::Result::Written << "";
    QTest::newRow("address refused")
        << BRIDGE_I2C_ADDRESS_NACK << 0 << I2cBus::Result::NoAnswer
        << "no device answers at 0x27 on /dev/fake (the bridge's I2C bus)";
    QTest::newRow("second byte refused")
        << BRIDGE_I2C_DATA_NACK << 1 << I2cBus::Result::Failed
        << "the device at 0x27 on /dev/fake (the bridge's I2C bus) refused byte 2 of a write";
    QTest::newRow("bus held") << BRIDGE_I2C_BUS_ERROR << 0 << I2cBus::Result::Failed
                              << "/dev/fake (the bridge's I2C bus): the bus is held or does not "
                                 "let go (are the 4.7 kOhm pull-ups on A4 and A5?)";
}

void TestBridgePortIo::i2cWrites()
{
    QFETCH(int, outcome);
    QFETCH(int, acked);
    QFETCH(I2cBus::Result, result);
    QFETCH(QString, error);

    Rig rig;
    std::string reason;
    QVERIFY(rig.bridge.connect(&reason));
    rig.device->i2cOutcome = std::uint8_t(outcome);
    rig.device->i2cAcked = std::uint8_t(acked);
    BridgeI2cBus bus(rig.bridge, BridgeI2cBus::Clock::Fast);
    const std::uint8_t first[] = {0x01, 0x02};
    const std::uint8_t second[] = {0x03};
    // Taken ahead of the board's answer.
    QCOMPARE(bus.write(0x27, first), I2cBus::Result::Written);
    QCOMPARE(bus.write(0x27, second), I2cBus::Result::Written);
    QCOMPARE(bus.finish(), result);
    QCOMPARE(QString::fromStdString(bus.lastError()), error);
    QCOMPARE(rig.device->runs, QStringList{QStringLiteral("K1 I27:0102 I27:03")});
    // A failure holds until the port is chosen again: nothing is sent.
    QCOMPARE(bus.write(0x27, second), result);
    QVERIFY(rig.bridge.finish());
    QCOMPARE(rig.device->runs.size(), outcome ? 1 : 2);

    rig.device->i2cOutcome = 0;
    bus.reconnect();
    QCOMPARE(bus.write(0x27, second), I2cBus::Result::Written);
    QCOMPARE(bus.finish(), I2cBus::Result::Written);
    QCOMPARE(rig.device->runs.constLast(), QStringLiteral("K1 I27:03"));
    QCOMPARE(rig.reports, QStringList()); // the bridge itself is well
}

void TestBridgePortIo::i2cRefusedOnTheHost_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");

    QTest::newRow("firmware of version 1")
        << 1 << 2
        << "/dev/fake: the bridge board's firmware is version 1 and has no I2C; flash this "
           "program's firmware (make firmware)";
    QTest::newRow("more than a run holds")
        << BRIDGE_PROTOCOL_VERSION << 62
        << "/dev/fake (the bridge's I2C bus): a write of 62 bytes is more than the bridge "
           "carries in one (61)";
}

void TestBridgePortIo::i2cRefusedOnTheHost()
{
    QFETCH(int, version);
    QFETCH(int, size);
    QFETCH(QString, error);

    Rig rig;
    FakeDevice fake;
    fake.version = std::uint8_t(version);
    rig.device = &fake;
    std::string reason;
    // A board of version 1 still drives the parallel wirings.
    QVERIFY(rig.bridge.connect(&reason));
    BridgeI2cBus bus(rig.bridge);
    const std::vector<std::uint8_t> bytes(std::size_t(size), 0x08);
    QCOMPARE(bus.write(0x27, bytes), I2cBus::Result::Failed);
    QCOMPARE(QString::fromStdString(bus.lastError()), error);
    QVERIFY(rig.bridge.finish());
    QCOMPARE(rig.device->runs, QStringList()); // nothing sent
    QCOMPARE(QString::fromStdString(BridgeI2cBus::lacking(rig.bridge)).isEmpty(), version != 1);
}

void TestBridgePortIo::i2cFailureIsNoticedByTheEventLoop()
{
    // As the program runs: the failure is said without another write.
    Rig rig;
    std::string reason;
    QVERIFY(rig.bridge.connect(&reason));
    rig.device->i2cOutcome = BRIDGE_I2C_ADDRESS_NACK;
    BridgeI2cBus bus(rig.bridge);
    int noticed = 0;
    bus.setFailureNoticed([&noticed] { ++noticed; });
    const std::uint8_t bytes[] = {0x08};
    QCOMPARE(bus.write(0x27, bytes), I2cBus::Result::Written);
    QTRY_COMPARE(noticed, 1);
    QCOMPARE(bus.finish(), I2cBus::Result::NoAnswer);
    QCoreApplication::processEvents();
    QCOMPARE(noticed, 1);
}

QTEST_GUILESS_MAIN(TestBridgePortIo)
#include "tst_bridgeportio.moc"
