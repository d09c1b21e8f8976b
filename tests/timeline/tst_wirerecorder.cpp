#include "SendScript.h"
#include "Wirings.h"
#include "lcd/LcdLink.h"
#include "timeline/LatchText.h"
#include "timeline/RecordingReader.h"
#include "timeline/WireRecorder.h"
#include "wiring/WiringAdapter.h"

#include <QTest>

namespace {

class QuietPort : public PortIo {
public:
    void write(std::uint16_t, std::uint8_t) override {}
    std::uint8_t read(std::uint16_t) override { return 0xFF; }
};

class AnsweringBus : public I2cBus {
public:
    Result write(std::uint8_t, std::span<const std::uint8_t>) override { return Result::Written; }
    std::string name() const override { return "bus"; }
};

// The program's link over the adapter, the wire below it recorded with a
// clock that moves on a millisecond at each reading, so that the module is
// never busy when the next byte comes; pauses take no time.
struct WireRig {
    explicit WireRig(const ModuleWiring &wiring)
    {
        adapter.setWiring(wiring);
        recorder.setWiring(wiring);
        adapter.observeWire([this] { return m_now += 1000; }, &recorder, &recorder);
        link.SetPortBase(ParallelPort::DefaultBase);
    }

    // "D41 I01": data and instruction bytes through the link's cycles.
    void send(const QString &script) { sendScript(link, script); }

    QStringList labels()
    {
        RecordingReader reader(recorder.lines(), recorder.base(ParallelPort::DefaultBase), 270);
        reader.catchUp();
        QStringList labels;
        for (const DecodedLatch &latch : reader.decoder().latches())
            labels << LatchText::label(latch);
        return labels;
    }

    QuietPort port;
    AnsweringBus bus;
    WiringAdapter adapter{&port, &bus, [](std::chrono::microseconds) {}};
    WireRecorder recorder;
    LcdLink link{adapter, [](std::chrono::microseconds, const ProgramEnding &) {}};

private:
    std::uint64_t m_now = 0;
};

} // namespace

class TestWireRecorder : public QObject {
    Q_OBJECT

private slots:
    void moduleLines_data();
    void moduleLines();
    void decodedWire_data();
    void decodedWire();
    void eightBitLeavesTheWireUnrecorded();
    void keepsTransfers();
};

void TestWireRecorder::moduleLines_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("control"); // E 04; 08 set while RS is low

    // Common map: RS 0, R/W 1, E 2, backlight 3, DB4-DB7 on 4-7.
    QTest::newRow("common map: data nibble 4 with E and RS high") << "i2c" << 0x4D << 0x4F << 0x04;
    QTest::newRow("common map: instruction nibble 2, E low") << "i2c" << 0x28 << 0x2F << 0x08;
    QTest::newRow("common map: E with R/W high is a read, no strobe")
        << "i2c" << 0x0E << 0x0F << 0x08;
    // The other common map: DB4-DB7 on 0-3, E 4, R/W 5, RS 6, backlight 7.
    QTest::newRow("other map: data nibble 4 with E and RS high")
        << "i2c:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3" << 0xD4 << 0x4F << 0x04;
    QTest::newRow("other map: nibble 9 on the low outputs, E low, RS low")
        << "i2c:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3" << 0x89 << 0x9F << 0x08;
}

void TestWireRecorder::moduleLines()
{
    QFETCH(QString, wiring);
    QFETCH(int, outputs);
    QFETCH(int, data);
    QFETCH(int, control);
    const PortLines lines = WireRecorder::moduleLines(std::uint8_t(outputs),
                                                      wiringOf(wiring.toLatin1().constData()).pins);
    QCOMPARE(lines.data, data);
    QCOMPARE(lines.control, control);
}

void TestWireRecorder::decodedWire_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("expected"); // the last latches decoded

    const QStringList afterFunctionSet{
        QStringLiteral("I 2_ high half"), QStringLiteral("I _8 completes I 28 function set"),
        QStringLiteral("D 4_ high half"), QStringLiteral("D _1 completes D 41 'A'")};
    // The first function set resynchronises (3 three times, then 2) before
    // it goes as two halves; D3-D0 carry the program's bits on the port
    // and read high behind a backpack.
    QTest::newRow("4-bit port") << "4bit"
                                << "I28 D41"
                                << QStringList{QStringLiteral("I 38 function set"),
                                               QStringLiteral("I 38 function set"),
                                               QStringLiteral("I 38 function set"),
                                               QStringLiteral("I 28 function set")} +
                                       afterFunctionSet;
    QTest::newRow("backpack, common map")
        << "i2c"
        << "I28 D41"
        << QStringList{QStringLiteral("I 3F function set"), QStringLiteral("I 3F function set"),
                       QStringLiteral("I 3F function set"), QStringLiteral("I 2F function set")} +
               afterFunctionSet;
    QTest::newRow("backpack, other map")
        << "i2c@0x3f:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3"
        << "I28 D41"
        << QStringList{QStringLiteral("I 3F function set"), QStringLiteral("I 3F function set"),
                       QStringLiteral("I 3F function set"), QStringLiteral("I 2F function set")} +
               afterFunctionSet;
}

void TestWireRecorder::decodedWire()
{
    QFETCH(QString, wiring);
    QFETCH(QString, sent);
    QFETCH(QStringList, expected);
    WireRig rig(wiringOf(wiring.toLatin1().constData()));
    rig.send(sent);
    QStringList labels = rig.labels();
    // The labels' words after the byte are the decoder's; only their start
    // is compared.
    for (int i = 0; i < labels.size() && i < expected.size(); ++i)
        labels[i] = labels[i].left(int(expected[i].size()));
    QCOMPARE(labels, expected);
}

void TestWireRecorder::eightBitLeavesTheWireUnrecorded()
{
    WireRig rig(ModuleWiring{});
    rig.send(QStringLiteral("I38 D41"));
    QVERIFY(rig.recorder.lines().empty());
    QCOMPARE(rig.recorder.transfersEnd(), 0u);
}

void TestWireRecorder::keepsTransfers()
{
    WireRecorder recorder(16, 2);
    recorder.setWiring(wiringOf("i2c"));
    const std::uint8_t bytes[] = {0x0E, 0x0A, 0x49, 0x4D};
    recorder.i2cWritten({1000, 0x27, bytes, I2cBus::Result::Written});
    recorder.i2cWritten({2000, 0x27, bytes, I2cBus::Result::NoAnswer});
    recorder.i2cWritten({3000, 0x3F, std::span(bytes, 1), I2cBus::Result::Written});
    // The ring holds two: the first is gone.
    QCOMPARE(recorder.transfersBegin(), 1u);
    QCOMPARE(recorder.transfersEnd(), 3u);
    const WireTransfer &unanswered = recorder.transfer(1);
    QCOMPARE(unanswered.micros, 2000u);
    QCOMPARE(WireRecorder::startOf(unanswered), 2000u - 5 * WireRecorder::ByteUs);
    QCOMPARE(unanswered.result, I2cBus::Result::NoAnswer);
    QCOMPARE(unanswered.count, 4);
    QCOMPARE(unanswered.bytes[3], 0x4D);
    QCOMPARE(recorder.lowerBoundTransfer(2001), 2u);
    // Only the acknowledged write to the backpack's own address moved its
    // outputs, each byte 90 us after the one before, the last at the time
    // the bus told: E rose (0E is a read, so no strobe) with 4D.
    QStringList events;
    for (std::uint64_t n = recorder.lines().begin(); n < recorder.lines().end(); ++n) {
        const BusEvent &event = recorder.lines().at(n);
        events << QStringLiteral("%1 %2=%3")
                      .arg(event.micros)
                      .arg(event.address, 0, 16)
                      .arg(event.value, 2, 16, QLatin1Char('0'));
    }
    QCOMPARE(events.join(QStringLiteral(" | ")),
             QStringLiteral("730 378=0f | 730 37a=08 | 910 378=4f | 910 37a=00 | 1000 37a=04"));
}

QTEST_GUILESS_MAIN(TestWireRecorder)
#include "tst_wirerecorder.moc"
