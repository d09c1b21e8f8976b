#include "ControllerScript.h"

#include "sim/Hd44780.h"

#include <QTest>

#include <random>
#include <vector>

namespace {

const QString PowerOnSummary =
    QStringLiteral("ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0");

bool allBlank(const Hd44780 &c)
{
    for (auto byte : c.ddram()) {
        if (byte != 0x20)
            return false;
    }
    return true;
}

} // namespace

class TestHd44780 : public QObject {
    Q_OBJECT

private slots:
    void powerOnState();
    void powerOnAfterUse();
    void instructions_data();
    void instructions();
    void ddramWrites_data();
    void ddramWrites();
    void clearBlanksAllOfDdram();
    void addressWrap_data();
    void addressWrap();
    void dataAtUnusedAddressIsDropped();
    void displayShiftTurnsWithinLine_data();
    void displayShiftTurnsWithinLine();
    void cgramRendering();
    void romChoice();
    void busyTime_data();
    void busyTime();
    void lostByteIsRecordedNotExecuted();
    void lostSinceClear_data();
    void lostSinceClear();
    void lostByteDoesNotExtendBusyTime();
    void restartedClockFindsControllerIdle();
    void changeCount_data();
    void changeCount();
    void latchObserverSeesEveryByte();
    void anyByteInAnyOrderIsSafe();
};

void TestHd44780::powerOnState()
{
    Hd44780 c;
    QCOMPARE(summary(c), PowerOnSummary);
    QVERIFY(allBlank(c));
    QVERIFY(!c.isBusy(0));
    QCOMPARE(c.lostCount(), 0u);
    QCOMPARE(c.oscillatorKhz(), 270);
    QCOMPARE(c.rom(), CharacterRom::Variant::A00);
}

void TestHd44780::powerOnAfterUse()
{
    Hd44780 c;
    const auto end = runScript(c, "I38 I0F I07 D41 I18 I48");
    c.latch(true, 0x42, end); // busy from here on
    c.latch(true, 0x43, end + 1);
    QCOMPARE(c.lostCount(), 1u);

    c.powerOn();
    QCOMPARE(summary(c), PowerOnSummary);
    QVERIFY(allBlank(c));
    QVERIFY(!c.isBusy(end + 1));
    QCOMPARE(c.lostCount(), 0u);
}

void TestHd44780::instructions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("no instruction (00)") << "I00"
        << PowerOnSummary;
    QTest::newRow("entry mode decrement, shift") << "I05"
        << "ac=00 ddram id=0 s=1 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("display, cursor, blink on") << "I0F"
        << "ac=00 ddram id=1 s=0 d=1 c=1 b=1 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("display on, cursor off") << "I0F I0C"
        << "ac=00 ddram id=1 s=0 d=1 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("function set 8-bit 2 lines") << "I38"
        << "ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=2 f=5x8 shift=0";
    QTest::newRow("function set 4-bit recorded, 5x10") << "I24"
        << "ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=4 n=1 f=5x10 shift=0";
    QTest::newRow("set DDRAM address 40") << "I38 IC0"
        << "ac=40 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=2 f=5x8 shift=0";
    QTest::newRow("set CGRAM address 8") << "I48"
        << "ac=08 cgram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("set DDRAM address leaves CGRAM") << "I48 I85"
        << "ac=05 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("cursor right") << "I14"
        << "ac=01 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("cursor left from 0, one line") << "I10"
        << "ac=4f ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("cursor left from 0, two lines") << "I38 I10"
        << "ac=67 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=2 f=5x8 shift=0";
    QTest::newRow("display shift left") << "I18"
        << "ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=1";
    QTest::newRow("display shift right, one line") << "I1C"
        << "ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=79";
    QTest::newRow("display shift right, two lines") << "I38 I1C"
        << "ac=00 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=2 f=5x8 shift=39";
    QTest::newRow("data increments") << "D41"
        << "ac=01 ddram id=1 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("data decrements") << "I04 D41"
        << "ac=4f ddram id=0 s=0 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("data with S, increment: shift left") << "I07 D41"
        << "ac=01 ddram id=1 s=1 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=1";
    QTest::newRow("data with S, decrement: shift right") << "I05 D41"
        << "ac=4f ddram id=0 s=1 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=79";
    QTest::newRow("CGRAM data does not shift") << "I07 I40 D1F"
        << "ac=01 cgram id=1 s=1 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("return home undoes shift") << "I0C D41 D42 I18 I02"
        << "ac=00 ddram id=1 s=0 d=1 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    QTest::newRow("return home from CGRAM") << "I48 I03"
        << PowerOnSummary;
    QTest::newRow("clear: address 0, increment, no shift") << "I05 D41 I18 I01"
        << "ac=00 ddram id=1 s=1 d=0 c=0 b=0 dl=8 n=1 f=5x8 shift=0";
    // clang-format on
}

void TestHd44780::instructions()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Hd44780 c;
    runScript(c, script);
    QCOMPARE(summary(c), expected);
}

void TestHd44780::ddramWrites_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("expected");

    QTest::newRow("in order") << "I38 D41 D42 D43" << 0 << "ABC ";
    QTest::newRow("decrement writes backwards") << "I38 I83 I04 D41 D42" << 0x02 << "BA";
    QTest::newRow("second line") << "I38 IC0 D58" << 0x40 << "X ";
    QTest::newRow("return home keeps DDRAM") << "D41 D42 I02 D43" << 0 << "CB";
    QTest::newRow("clear blanks") << "D41 D42 I01 D43" << 0 << "C ";
    QTest::newRow("two lines: 27 then 40") << "I38 IA7 D41 D42" << 0x40 << "B";
    QTest::newRow("two lines: 67 then 00") << "I38 IE7 D41 D42" << 0x00 << "B";
    QTest::newRow("one line: 27 then 28") << "I30 IA7 D41 D42" << 0x27 << "AB";
    QTest::newRow("shifted writes land by address") << "I07 D41 D42" << 0 << "AB";
    QTest::newRow("cursor move then write") << "I14 I14 D41" << 0 << "  A";
}

void TestHd44780::ddramWrites()
{
    QFETCH(QString, script);
    QFETCH(int, start);
    QFETCH(QString, expected);
    Hd44780 c;
    runScript(c, script);
    QCOMPARE(ddramText(c, start, int(expected.size())), expected);
}

void TestHd44780::clearBlanksAllOfDdram()
{
    Hd44780 c;
    std::uint64_t t = runScript(c, "I38");
    for (int i = 0; i < 80; ++i)
        t = runScript(c, "D2A", t);
    QCOMPARE(c.ddram()[79], std::uint8_t{0x2A});
    runScript(c, "I01", t);
    QVERIFY(allBlank(c));
}

void TestHd44780::addressWrap_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("one line, 4f up to 00") << "I30 ICF D41" << "ac=00";
    QTest::newRow("one line, 27 up to 28") << "I30 IA7 D41" << "ac=28";
    QTest::newRow("one line, 00 down to 4f") << "I30 I04 I80 D41" << "ac=4f";
    QTest::newRow("two lines, 27 up to 40") << "I38 IA7 D41" << "ac=40";
    QTest::newRow("two lines, 67 up to 00") << "I38 IE7 D41" << "ac=00";
    QTest::newRow("two lines, 40 down to 27") << "I38 I04 IC0 D41" << "ac=27";
    QTest::newRow("two lines, 00 down to 67") << "I38 I04 I80 D41" << "ac=67";
    QTest::newRow("two lines, unused 30 up to 40") << "I38 IB0 D41" << "ac=40";
    QTest::newRow("two lines, unused 30 down to 27") << "I38 I04 IB0 D41" << "ac=27";
    QTest::newRow("two lines, unused 70 up to 00") << "I38 IF0 D41" << "ac=00";
    QTest::newRow("one line, unused 60 up to 00") << "I30 IE0 D41" << "ac=00";
    QTest::newRow("one line, unused 60 down to 4f") << "I30 I04 IE0 D41" << "ac=4f";
    QTest::newRow("CGRAM, 3f up to 00") << "I7F D1F" << "ac=00 cgram";
    QTest::newRow("CGRAM, 00 down to 3f") << "I04 I40 D1F" << "ac=3f cgram";
    // clang-format on
}

void TestHd44780::addressWrap()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Hd44780 c;
    runScript(c, script);
    QCOMPARE(summary(c).left(expected.size()), expected);
}

void TestHd44780::dataAtUnusedAddressIsDropped()
{
    Hd44780 c;
    runScript(c, "I38 IB0 D41 I30 IF0 D42");
    QVERIFY(allBlank(c));
}

void TestHd44780::displayShiftTurnsWithinLine_data()
{
    QTest::addColumn<QString>("functionSet");
    QTest::addColumn<int>("shifts");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<int>("expected");

    QTest::newRow("two lines, 40 left") << "I38" << 40 << "I18" << 0;
    QTest::newRow("two lines, 41 left") << "I38" << 41 << "I18" << 1;
    QTest::newRow("two lines, 41 right") << "I38" << 41 << "I1C" << 39;
    QTest::newRow("one line, 40 left") << "I30" << 40 << "I18" << 40;
    QTest::newRow("one line, 80 left") << "I30" << 80 << "I18" << 0;
    QTest::newRow("one line, 81 right") << "I30" << 81 << "I1C" << 79;
}

void TestHd44780::displayShiftTurnsWithinLine()
{
    QFETCH(QString, functionSet);
    QFETCH(int, shifts);
    QFETCH(QString, instruction);
    QFETCH(int, expected);
    Hd44780 c;
    std::uint64_t t = runScript(c, functionSet);
    for (int i = 0; i < shifts; ++i)
        t = runScript(c, instruction, t);
    QCOMPARE(c.displayShift(), expected);
    QCOMPARE(c.addressCounter(), std::uint8_t{0});
}

void TestHd44780::cgramRendering()
{
    Hd44780 c;
    // Slot 0: a frame; bits 5 to 7 of the last row are not dots.
    runScript(c, "I40 D1F D11 D11 D11 D11 D11 D1F DFF I4A D15");
    const CharacterRom::Glyph frame = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0x1F};
    QCOMPARE(c.glyph(0x00), frame);
    QCOMPARE(c.glyph(0x08), frame);
    QCOMPARE(c.cgram()[7], std::uint8_t{0x1F});

    const CharacterRom::Glyph slot1 = {0, 0, 0x15, 0, 0, 0, 0, 0};
    QCOMPARE(c.glyph(0x01), slot1);
    QCOMPARE(c.glyph(0x09), slot1);
    QCOMPARE(c.glyph(0x07), CharacterRom::Glyph{});
}

void TestHd44780::romChoice()
{
    Hd44780 c;
    QCOMPARE(c.glyph(0x5C), CharacterRom::glyph(CharacterRom::Variant::A00, 0x5C));
    c.setRom(CharacterRom::Variant::A02);
    QCOMPARE(c.rom(), CharacterRom::Variant::A02);
    QCOMPARE(c.glyph(0x5C), CharacterRom::glyph(CharacterRom::Variant::A02, 0x5C));
    QVERIFY(c.glyph(0x5C) != CharacterRom::glyph(CharacterRom::Variant::A00, 0x5C));
}

void TestHd44780::busyTime_data()
{
    QTest::addColumn<int>("khz");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("secondAtUs");
    QTest::addColumn<bool>("lost");

    QTest::newRow("data, 20 us") << 270 << "D41" << 20 << true;
    QTest::newRow("data, 36 us") << 270 << "D41" << 36 << true;
    QTest::newRow("data, 37 us") << 270 << "D41" << 37 << false;
    QTest::newRow("data, 40 us") << 270 << "D41" << 40 << false;
    QTest::newRow("function set, 20 us") << 270 << "I38" << 20 << true;
    QTest::newRow("set address, 40 us") << 270 << "I80" << 40 << false;
    QTest::newRow("clear, 1 ms") << 270 << "I01" << 1000 << true;
    QTest::newRow("clear, 1.519 ms") << 270 << "I01" << 1519 << true;
    QTest::newRow("clear, 1.6 ms") << 270 << "I01" << 1600 << false;
    QTest::newRow("home, 1 ms") << 270 << "I02" << 1000 << true;
    QTest::newRow("home, 1.6 ms") << 270 << "I03" << 1600 << false;
    QTest::newRow("250 kHz data, 39 us") << 250 << "D41" << 39 << true;
    QTest::newRow("250 kHz data, 40 us") << 250 << "D41" << 40 << false;
    QTest::newRow("122 kHz data, 81 us") << 122 << "D41" << 81 << true;
    QTest::newRow("122 kHz data, 82 us") << 122 << "D41" << 82 << false;
    QTest::newRow("122 kHz clear, 3.3 ms") << 122 << "I01" << 3300 << true;
    QTest::newRow("122 kHz clear, 3.4 ms") << 122 << "I01" << 3400 << false;
    QTest::newRow("190 kHz clear, 2.1 ms") << 190 << "I01" << 2100 << true;
    QTest::newRow("190 kHz clear, 2.2 ms") << 190 << "I01" << 2200 << false;
}

void TestHd44780::busyTime()
{
    QFETCH(int, khz);
    QFETCH(QString, first);
    QFETCH(int, secondAtUs);
    QFETCH(bool, lost);
    Hd44780 c;
    c.setOscillatorKhz(khz);
    runScript(c, first, 1000);
    QCOMPARE(c.isBusy(1000 + std::uint64_t(secondAtUs)), lost);
    QCOMPARE(c.latch(true, 0x42, 1000 + std::uint64_t(secondAtUs)), !lost);
    QCOMPARE(c.lostCount(), lost ? 1u : 0u);
}

void TestHd44780::lostByteIsRecordedNotExecuted()
{
    Hd44780 c;
    c.latch(true, 0x41, 0);
    QVERIFY(!c.latch(false, 0x01, 20));
    QCOMPARE(ddramText(c, 0, 1), QString("A"));
    QCOMPARE(c.addressCounter(), std::uint8_t{1});
    QCOMPARE(c.lostCount(), 1u);
    const Hd44780::Latch expected{false, 0x01, 20, false};
    QCOMPARE(c.lastLost(), std::optional(expected));
}

void TestHd44780::lostSinceClear_data()
{
    QTest::addColumn<QString>("latches");
    QTest::addColumn<int>("sinceClear");
    QTest::addColumn<int>("total");

    // Each latch at its time in microseconds; a byte takes about 40 us, a
    // clear about 1.5 ms.
    QTest::newRow("lost, no clear since") << "D41@0 D42@10" << 1 << 1;
    QTest::newRow("a clear after them") << "D41@0 D42@10 I01@2000" << 0 << 1;
    QTest::newRow("lost after the clear") << "D41@0 D42@10 I01@2000 D43@2010" << 1 << 2;
    QTest::newRow("the clear itself lost") << "D41@0 D42@10 I01@20" << 2 << 2;
    QTest::newRow("home is no clear") << "D41@0 D42@10 I02@2000" << 1 << 1;
}

void TestHd44780::lostSinceClear()
{
    QFETCH(QString, latches);
    QFETCH(int, sinceClear);
    QFETCH(int, total);

    Hd44780 c;
    for (const QString &latch : latches.split(QLatin1Char(' '))) {
        const QStringList parts = latch.mid(1).split(QLatin1Char('@'));
        c.latch(latch.startsWith(QLatin1Char('D')), std::uint8_t(parts[0].toUInt(nullptr, 16)),
                parts[1].toULongLong());
    }
    QCOMPARE(c.lostSinceClear(), std::uint64_t(sinceClear));
    QCOMPARE(c.lostCount(), std::uint64_t(total));
}

void TestHd44780::lostByteDoesNotExtendBusyTime()
{
    Hd44780 c;
    c.latch(true, 0x41, 0);
    QVERIFY(!c.latch(true, 0x42, 30));
    QVERIFY(c.latch(true, 0x43, 40));
    QCOMPARE(ddramText(c, 0, 2), QString("AC"));
}

void TestHd44780::restartedClockFindsControllerIdle()
{
    Hd44780 c;
    c.latch(false, 0x01, 5000);
    QVERIFY(!c.isBusy(10));
    QVERIFY(c.latch(true, 0x41, 10));
    QVERIFY(c.isBusy(20));
}

void TestHd44780::changeCount_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("changes");

    QTest::newRow("data") << ""
                          << "D20" << true;
    QTest::newRow("display on") << ""
                                << "I0C" << true;
    QTest::newRow("display on again") << "I0C"
                                      << "I0C" << false;
    QTest::newRow("same DDRAM address") << "I85"
                                        << "I85" << false;
    QTest::newRow("CGRAM address 0 from DDRAM 0") << ""
                                                  << "I40" << true;
    QTest::newRow("clear on a blank home display") << ""
                                                   << "I01" << false;
    QTest::newRow("clear after a write") << "D41"
                                         << "I01" << true;
    QTest::newRow("home at home") << ""
                                  << "I02" << false;
    QTest::newRow("shift") << ""
                           << "I18" << true;
    QTest::newRow("same function set") << "I38"
                                       << "I38" << false;
    QTest::newRow("no instruction") << ""
                                    << "I00" << false;
}

void TestHd44780::changeCount()
{
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(bool, changes);
    Hd44780 c;
    const auto t = runScript(c, setup);
    const auto before = c.changeCount();
    runScript(c, step, t);
    QCOMPARE(c.changeCount() != before, changes);
}

void TestHd44780::latchObserverSeesEveryByte()
{
    Hd44780 c;
    std::vector<Hd44780::Latch> seen;
    c.setLatchObserver([&seen](const Hd44780::Latch &latch) { seen.push_back(latch); });
    const auto counted = c.changeCount();
    c.latch(false, 0x38, 100);
    c.latch(true, 0x41, 110); // busy: lost
    const std::vector<Hd44780::Latch> expected = {{false, 0x38, 100, true},
                                                  {true, 0x41, 110, false}};
    QCOMPARE(seen, expected);
    QCOMPARE(c.changeCount(), counted + 1); // a lost byte changes nothing

    c.setOscillatorKhz(190);
    c.setOscillatorKhz(0); // ignored
    QCOMPARE(c.oscillatorKhz(), 190);
    QCOMPARE(c.changeCount(), counted + 2);
}

void TestHd44780::anyByteInAnyOrderIsSafe()
{
    std::mt19937 random(1234);
    Hd44780 c;
    std::uint64_t t = 0;
    for (int i = 0; i < 200000; ++i) {
        // Mostly forward in time, sometimes back, sometimes far ahead.
        const auto step = random() % 8;
        if (step == 0)
            t = random() % 100000;
        else if (step == 1)
            t = ~std::uint64_t{0} - random() % 3;
        else
            t += random() % 3000;
        if (t > (~std::uint64_t{0} - 10000))
            t = random() % 1000;
        if (i % 5000 == 0)
            c.setOscillatorKhz(int(random() % 400) - 50);
        c.latch(random() & 1, std::uint8_t(random()), t);
        QVERIFY(c.addressCounter() < 0x80);
        QVERIFY(c.displayShift() >= 0 && c.displayShift() < 80);
        QVERIFY(c.oscillatorKhz() > 0);
    }
    for (int code = 0; code < 256; ++code)
        c.glyph(std::uint8_t(code));
    for (int address = -1; address <= 0x80; ++address)
        c.ddramAt(address);
}

QTEST_GUILESS_MAIN(TestHd44780)
#include "tst_hd44780.moc"
