#include "EmulatedBackpackRig.h"
#include "lcd/TextSender.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(BridgeI2cBus::Clock)

namespace {

QString shown(const Hd44780 &lcd, int cells)
{
    QString text;
    for (int cell = 0; cell < cells; ++cell)
        text += QLatin1Char(char(lcd.ddram()[std::size_t(cell)]));
    return text;
}

// The start as the program makes it on the backpack, its initialisation
// paced slowly enough for clear and home.
std::unique_ptr<EmulatedBackpackRig> startedRig(BridgeI2cBus::Clock clock, int delayMs = 2)
{
    auto rig = std::make_unique<EmulatedBackpackRig>(clock);
    std::string error;
    if (!rig->start(&error)) {
        qWarning("%s", error.c_str());
        return nullptr;
    }
    StartChoices choices;
    choices.wiring = EmulatedBackpackRig::wiring();
    choices.delayMs = delayMs;
    rig->link.startUp(choices);
    rig->link.initializeAtStart();
    return rig;
}

} // namespace

class TestBridgeBackpack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textReachesTheModule_data();
    void textReachesTheModule();
    void wrongAddressAnswersNothing();
    void backpackLostMidRun_data();
    void backpackLostMidRun();
};

void TestBridgeBackpack::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(TAVELO_BRIDGE_FIRMWARE_HEX)))
        QSKIP("the bridge firmware is not built (install gcc-avr and avr-libc: "
              "scripts/install-deps)");
}

void TestBridgeBackpack::textReachesTheModule_data()
{
    QTest::addColumn<BridgeI2cBus::Clock>("clock");
    QTest::addColumn<int>("delayMs"); // the step delay of the text
    QTest::newRow("100 kHz, 1 ms") << BridgeI2cBus::Clock::Standard << 1;
    QTest::newRow("400 kHz, 1 ms") << BridgeI2cBus::Clock::Fast << 1;
    QTest::newRow("100 kHz, no delay") << BridgeI2cBus::Clock::Standard << 0;
    QTest::newRow("400 kHz, no delay") << BridgeI2cBus::Clock::Fast << 0;
}

void TestBridgeBackpack::textReachesTheModule()
{
    QFETCH(BridgeI2cBus::Clock, clock);
    QFETCH(int, delayMs);
    const std::unique_ptr<EmulatedBackpackRig> rig = startedRig(clock);
    QVERIFY(rig);
    rig->link.setDelayMs(float(delayMs));
    TextSender sender(rig->link);
    const QByteArray text("Hello, backpack!");
    sender.send(LcdText::fromBytes(text));
    rig->adapter.finish();
    QVERIFY(rig->bridge.finish());

    QCOMPARE(rig->reports, std::vector<std::string>());
    QVERIFY(rig->lcd.fourBitInterface());
    QCOMPARE(rig->lcd.lostCount(), std::uint64_t(0));
    QVERIFY(rig->lcd.displayOn());
    QCOMPARE(shown(rig->lcd, int(text.size())), QString::fromLatin1(text));

    // Every nibble sent was latched, and each pause the host asked for, the
    // step delay and the waits of the 4-bit initialisation, lay between the
    // latches around it.
    QCOMPARE(rig->latchCycles.size(), rig->latchesWritten);
    QVERIFY(!rig->pauses.empty());
    for (const EmulatedBackpackRig::AskedPause &pause : rig->pauses) {
        const std::size_t n = pause.latchesBefore;
        if (n == 0 || n >= rig->latchCycles.size())
            continue;
        const std::uint64_t gap = rig->latchCycles[n] - rig->latchCycles[n - 1];
        QVERIFY2(gap >= pause.micros * EmulatedBoard::CyclesPerMicrosecond,
                 qPrintable(QStringLiteral("after latch %1: %2 cycles for %3 us")
                                .arg(n)
                                .arg(gap)
                                .arg(pause.micros)));
    }
}

void TestBridgeBackpack::wrongAddressAnswersNothing()
{
    EmulatedBackpackRig rig;
    std::string error;
    QVERIFY(!rig.start(&error, 0x3F));
    QCOMPARE(error, std::string("no device answers at 0x3F on emulated ATmega328P (the bridge's "
                                "I2C bus)"));
    QCOMPARE(rig.expander.written(), 0);
}

void TestBridgeBackpack::backpackLostMidRun_data()
{
    // After the start, a character's write is five bytes (RS set, then two
    // nibbles of E high and low) and each one after it four.
    QTest::addColumn<int>("bytesTaken"); // before the expander is gone
    QTest::addColumn<int>("charactersShown");
    QTest::addColumn<int>("startsWhileGone");
    QTest::addColumn<QString>("report");

    QTest::newRow("between two writes")
        << 9 << 2 << 1
        << "the backpack at 0x27 on emulated ATmega328P (the bridge's I2C bus) stopped "
           "answering; nothing more is written until the port is chosen again";
    QTest::newRow("within a write")
        << 7 << 1 << 0
        << "the device at 0x27 on emulated ATmega328P (the bridge's I2C bus) refused byte 3 "
           "of a write; nothing more is written until the port is chosen again";
}

void TestBridgeBackpack::backpackLostMidRun()
{
    QFETCH(int, bytesTaken);
    QFETCH(int, charactersShown);
    QFETCH(int, startsWhileGone);
    QFETCH(QString, report);

    const std::unique_ptr<EmulatedBackpackRig> rig = startedRig(BridgeI2cBus::Clock::Standard);
    QVERIFY(rig);
    QVERIFY(rig->bridge.finish());
    rig->expander.detachAfter(rig->expander.written() + bytesTaken);
    // Without a step delay the whole text is on its way before the board
    // meets the loss.
    rig->link.setDelayMs(0);
    TextSender sender(rig->link);
    const QByteArray text("Gone in the middle");
    sender.send(LcdText::fromBytes(text));
    rig->adapter.finish();
    QVERIFY(rig->bridge.finish());

    QCOMPARE(rig->reports, std::vector<std::string>{report.toStdString()});
    // The board tried the write that failed, and no other after it.
    QCOMPARE(rig->expander.startsWhileDetached(), startsWhileGone);
    QCOMPARE(shown(rig->lcd, charactersShown), QString::fromLatin1(text.left(charactersShown)));

    // Back on the bus, choosing the port again lets the board write again.
    rig->expander.setAttached(true);
    rig->adapter.portChosen();
    rig->link.setDelayMs(2);
    rig->link.InitializeDisplay(InitVariant::StartUp);
    sender.send(LcdText::fromBytes("Back"));
    rig->adapter.finish();
    QVERIFY(rig->bridge.finish());
    QCOMPARE(rig->reports.size(), std::size_t(1));
    QCOMPARE(shown(rig->lcd, 4), QStringLiteral("Back"));
}

QTEST_GUILESS_MAIN(TestBridgeBackpack)
#include "tst_bridgebackpack.moc"
