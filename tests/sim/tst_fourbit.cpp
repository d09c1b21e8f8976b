#include "ControllerScript.h"

#include "sim/Hd44780.h"

#include <QTest>

#include <vector>

namespace {

// Feeds a controller transfers written as "I20 +100 D4 D1": RS (I for an
// instruction, D for data), then one hex digit for a nibble on DB7-DB4 with
// DB3-DB0 low, or two for all eight lines. Transfers come 1 us apart; "+N"
// makes the next one come N us after the previous one. Returns the time of
// the last transfer.
std::uint64_t feed(Hd44780 &c, const QString &script, std::uint64_t timeUs = 0)
{
    std::uint64_t gap = 1;
    for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('+'))) {
            gap = token.mid(1).toULongLong();
            continue;
        }
        const QString digits = token.mid(1);
        auto bus = static_cast<std::uint8_t>(digits.toUInt(nullptr, 16));
        if (digits.size() == 1)
            bus = static_cast<std::uint8_t>(bus << 4);
        timeUs += gap;
        gap = 1;
        c.latch(token.startsWith(QLatin1Char('D')), bus, timeUs);
    }
    return timeUs;
}

QString interfaceSummary(const Hd44780 &c)
{
    return QStringLiteral("dl=%1 pending=%2 lost=%3 n=%4 f=%5")
        .arg(c.fourBitInterface() ? 4 : 8)
        .arg(int(c.nibblePending()))
        .arg(c.lostCount())
        .arg(c.twoLines() ? 2 : 1)
        .arg(c.largeFont() ? "5x10" : "5x8");
}

} // namespace

class TestFourBit : public QObject {
    Q_OBJECT

private slots:
    void initialisationByInstruction_data();
    void initialisationByInstruction();
    void transfers_data();
    void transfers();
    void changeCount_data();
    void changeCount();
    void latchObserverSeesEachNibble();
    void powerOnReturnsToEightBits();
};

void TestFourBit::initialisationByInstruction_data()
{
    QTest::addColumn<int>("khz");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("startFourBit");
    QTest::addColumn<bool>("startPending");
    QTest::addColumn<QString>("functionSet"); // the full one, in two nibbles
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("largeFont");

    // clang-format off
    QTest::newRow("8-bit, power-on")
        << 270 << "" << false << false << "I2 I8" << 2 << false;
    QTest::newRow("8-bit, two lines and text")
        << 270 << "I38 +100 I0C +100 D48 +100 D49" << false << false << "I2 I0" << 1 << false;
    QTest::newRow("8-bit at 122 kHz")
        << 122 << "I38" << false << false << "I2 I4" << 1 << true;
    QTest::newRow("4-bit in step")
        << 270 << "I20" << true << false << "I2 I8" << 2 << false;
    QTest::newRow("4-bit in step, two lines and text")
        << 270 << "I20 +100 I2 I8 +100 D4 D8 +100 D4 D9" << true << false << "I2 I0" << 1 << false;
    // The first 0x3 completes the pending byte, whatever it makes; the next
    // two form 0x33, a function set to 8 bits.
    QTest::newRow("4-bit out of step, 0 pending: home")
        << 270 << "I20 +100 I0" << true << true << "I2 I8" << 2 << false;
    QTest::newRow("4-bit out of step, 0 pending: home at 122 kHz")
        << 122 << "I20 +100 I0" << true << true << "I2 I8" << 2 << false;
    QTest::newRow("4-bit out of step, 2 pending: 4-bit function set")
        << 270 << "I20 +100 I2" << true << true << "I2 I8" << 2 << false;
    // Here the first 0x3 makes 0x33 itself, and the next two are 8-bit writes.
    QTest::newRow("4-bit out of step, 3 pending: 8-bit at once")
        << 270 << "I20 +100 I3" << true << true << "I2 I8" << 2 << false;
    QTest::newRow("4-bit out of step, data nibble pending")
        << 270 << "I20 +100 D4" << true << true << "I2 I4" << 1 << true;
    QTest::newRow("4-bit out of step after a lost nibble")
        << 270 << "I20 +100 D4 D1 +10 D4 +40 D2" << true << true << "I2 I8" << 2 << false;
    // clang-format on
}

void TestFourBit::initialisationByInstruction()
{
    QFETCH(int, khz);
    QFETCH(QString, setup);
    QFETCH(bool, startFourBit);
    QFETCH(bool, startPending);
    QFETCH(QString, functionSet);
    QFETCH(int, lines);
    QFETCH(bool, largeFont);

    Hd44780 c;
    c.setOscillatorKhz(khz);
    std::uint64_t t = feed(c, setup);
    QCOMPARE(c.fourBitInterface(), startFourBit);
    QCOMPARE(c.nibblePending(), startPending);
    const std::uint64_t lostBefore = c.lostCount();

    // The datasheet's waits: more than 15 ms, 4.1 ms and 100 us; then each
    // byte after its execution time (a clear takes 3.4 ms at 122 kHz).
    t = feed(c, QStringLiteral("+15000 I3 +4200 I3 +150 I3 +150 I2"), t);
    QVERIFY(c.fourBitInterface());
    QVERIFY(!c.nibblePending());
    t = feed(c, QStringLiteral("+150 ") + functionSet, t);
    feed(c, QStringLiteral("+150 I0 I8 +150 I0 I1 +4000 I0 I6 +150 D4 D1"), t);

    QVERIFY(c.fourBitInterface());
    QVERIFY(!c.nibblePending());
    QCOMPARE(c.twoLines() ? 2 : 1, lines);
    QCOMPARE(c.largeFont(), largeFont);
    QVERIFY(!c.displayOn());
    QCOMPARE(ddramText(c, 0, 2), QStringLiteral("A "));
    QCOMPARE(c.addressCounter(), std::uint8_t{1});
    QCOMPARE(c.lostCount(), lostBefore);
}

void TestFourBit::transfers_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("text"); // DDRAM from address 0

    // At 270 kHz: a byte takes 37 us, a clear 1.52 ms.
    // clang-format off
    QTest::newRow("8-bit write of 0x20 switches to 4 bits") << "I20"
        << "dl=4 pending=0 lost=0 n=1 f=5x8" << " ";
    QTest::newRow("the switching write is whole: N, F from DB3, DB2") << "I2C"
        << "dl=4 pending=0 lost=0 n=2 f=5x10" << " ";
    QTest::newRow("two nibbles make a byte") << "I20 +100 D4 D1"
        << "dl=4 pending=0 lost=0 n=1 f=5x8" << "A ";
    QTest::newRow("a high nibble waits for its low one") << "I20 +100 D4"
        << "dl=4 pending=1 lost=0 n=1 f=5x8" << " ";
    QTest::newRow("DB3-DB0 ignored") << "I20 +100 I2F I87 +100 D4F D1E"
        << "dl=4 pending=0 lost=0 n=2 f=5x8" << "A ";
    QTest::newRow("RS of the second nibble decides") << "I20 +100 D8 I0 +100 D4 D1"
        << "dl=4 pending=0 lost=0 n=1 f=5x8" << "A ";
    QTest::newRow("4-bit function set in nibbles sets lines, font") << "I20 +100 I2 IC"
        << "dl=4 pending=0 lost=0 n=2 f=5x10" << " ";
    QTest::newRow("8-bit function set in nibbles: bytes again") << "I20 +100 I3 I8 +100 D41"
        << "dl=8 pending=0 lost=0 n=2 f=5x8" << "A ";
    QTest::newRow("nibble too soon after the switch: lost") << "I20 +10 I2 +100 I8"
        << "dl=4 pending=1 lost=1 n=1 f=5x8" << " ";
    QTest::newRow("next byte too soon: its low nibble taken as high")
        << "I20 +100 D4 D1 +10 D4 +40 D2"
        << "dl=4 pending=1 lost=1 n=1 f=5x8" << "A ";
    QTest::newRow("both nibbles too soon: both lost, still in step")
        << "I20 +100 D4 D1 +10 D4 D2 +100 D4 D3"
        << "dl=4 pending=0 lost=2 n=1 f=5x8" << "AC ";
    QTest::newRow("busy time runs from the second nibble") << "I20 +100 D4 +1000 D1 +30 D4 +10 D2"
        << "dl=4 pending=1 lost=1 n=1 f=5x8" << "A ";
    QTest::newRow("busy time over: next byte taken") << "I20 +100 D4 D1 +37 D4 D2"
        << "dl=4 pending=0 lost=0 n=1 f=5x8" << "AB ";
    QTest::newRow("clear in nibbles, busy 1.52 ms") << "I20 +100 D4 D1 +100 I0 I1 +1000 D4 D2 +1000 D4 D3"
        << "dl=4 pending=0 lost=2 n=1 f=5x8" << "C ";
    // clang-format on
}

void TestFourBit::transfers()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(QString, text);
    Hd44780 c;
    feed(c, script);
    QCOMPARE(interfaceSummary(c), expected);
    QCOMPARE(ddramText(c, 0, int(text.size())), text);
}

void TestFourBit::changeCount_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("changes");

    QTest::newRow("switch to 4 bits") << ""
                                      << "I20" << true;
    QTest::newRow("high nibble alone") << "I20"
                                       << "+100 D4" << false;
    QTest::newRow("low nibble completing a write") << "I20 +100 D4"
                                                   << "D1" << true;
    QTest::newRow("same function set in nibbles") << "I20"
                                                  << "+100 I2 I0" << false;
    QTest::newRow("back to 8 bits") << "I20"
                                    << "+100 I3 I0" << true;
}

void TestFourBit::changeCount()
{
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(bool, changes);
    Hd44780 c;
    const std::uint64_t t = feed(c, setup);
    const std::uint64_t before = c.changeCount();
    feed(c, step, t);
    QCOMPARE(c.changeCount() != before, changes);
}

void TestFourBit::latchObserverSeesEachNibble()
{
    using Transfer = Hd44780::Transfer;
    Hd44780 c;
    std::vector<Hd44780::Latch> seen;
    c.setLatchObserver([&seen](const Hd44780::Latch &latch) { seen.push_back(latch); });
    feed(c, QStringLiteral("I20 +100 D4F D1 +10 D4"));
    const std::vector<Hd44780::Latch> expected = {
        {false, 0x20, 1, true, Transfer::Byte},
        {true, 0x4, 101, true, Transfer::HighNibble},
        {true, 0x1, 102, true, Transfer::LowNibble},
        {true, 0x4, 112, false, Transfer::HighNibble},
    };
    QCOMPARE(seen, expected);
    QCOMPARE(c.lostCount(), 1u);
    QCOMPARE(c.lastLost(), std::optional(expected.back()));
}

void TestFourBit::powerOnReturnsToEightBits()
{
    Hd44780 c;
    feed(c, QStringLiteral("I20 +100 D4"));
    QVERIFY(c.nibblePending());
    c.powerOn();
    QVERIFY(!c.fourBitInterface());
    QVERIFY(!c.nibblePending());
}

QTEST_GUILESS_MAIN(TestFourBit)
#include "tst_fourbit.moc"
