/*
 * Checks the LCD instruction bytes in both directions: the builders that make them, and the
 * functions that find a byte's kind, address and description. The highest set bit decides the
 * kind, and the bits below it carry the options or the address. The builders and addresses are
 * checked on chosen rows, the classification on all 256 byte values, where the kind and the
 * decoder's words must agree.
 */
#include "hd44780/Instruction.h"
#include "hd44780/InstructionDecoder.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <string>

using Instruction::Kind;

class TestInstruction : public QObject {
    Q_OBJECT

private slots:
    void builders_data();
    void builders();
    void initSequenceIsTheDatasheets();
    void everyByteIsTheKindItsWordsSay();
    void address_data();
    void address();
};

// The builders' results are widened to int, so both columns have one type and are compared as
// numbers.
void TestInstruction::builders_data()
{
    QTest::addColumn<int>("built");
    QTest::addColumn<int>("expected");

    using namespace Instruction;
    QTest::newRow("clear display") << int(clearDisplay()) << 0x01;
    QTest::newRow("return home") << int(returnHome()) << 0x02;
    // The entry mode starts from 0x04; incrementing adds 0x02 and shifting adds 0x01, which makes
    // 0x07 with both.
    QTest::newRow("entry: decrement, no shift") << int(entryModeSet(false, false)) << 0x04;
    QTest::newRow("entry: increment, no shift") << int(entryModeSet(true, false)) << 0x06;
    QTest::newRow("entry: increment, shift") << int(entryModeSet(true, true)) << 0x07;
    QTest::newRow("display off, cursor off, blink off")
        << int(displayControl(false, false, false)) << 0x08;
    // On the base 0x08 the display adds 0x04, the cursor 0x02 and blinking 0x01. Setting them one
    // at a time shows up swapped arguments.
    QTest::newRow("display on, cursor off, blink off")
        << int(displayControl(true, false, false)) << 0x0C;
    QTest::newRow("display off, cursor on, blink off")
        << int(displayControl(false, true, false)) << 0x0A;
    QTest::newRow("display on, cursor on, blink on")
        << int(displayControl(true, true, true)) << 0x0F;
    // The first argument picks the display (0x08) over the cursor, the second right (0x04) over
    // left, both on the base 0x10.
    QTest::newRow("shift cursor left") << int(shift(false, false)) << 0x10;
    QTest::newRow("shift cursor right") << int(shift(false, true)) << 0x14;
    QTest::newRow("shift display left") << int(shift(true, false)) << 0x18;
    QTest::newRow("shift display right") << int(shift(true, true)) << 0x1C;
    QTest::newRow("function set: 8-bit, 1 line, 5x8")
        << int(functionSet(true, false, false)) << 0x30;
    QTest::newRow("function set: 8-bit, 2 lines, 5x8")
        << int(functionSet(true, true, false)) << 0x38;
    QTest::newRow("function set: 4-bit, 2 lines, 5x8")
        << int(functionSet(false, true, false)) << 0x28;
    QTest::newRow("function set: 4-bit, 1 line, 5x10")
        << int(functionSet(false, false, true)) << 0x24;
    QTest::newRow("set CGRAM 0") << int(setCgramAddress(0)) << 0x40;
    QTest::newRow("set CGRAM 0x3F, the last") << int(setCgramAddress(0x3F)) << 0x7F;
    // Each slot takes eight rows, so the address is 8 * 2 + 5 = 21, or 0x15, and with the CGRAM
    // bit 0x40 it becomes 0x55.
    QTest::newRow("set CGRAM slot 2, row 5") << int(setCgramAddress(8 * 2 + 5)) << 0x55;
    // One past the last CGRAM address. Simply adding it to 0x40 would give 0x80, which is a DDRAM
    // instruction; the kind has to survive.
    QTest::newRow("set CGRAM 0x40 stays a CGRAM address") << int(setCgramAddress(0x40)) << 0x40;
    QTest::newRow("set DDRAM 0") << int(setDdramAddress(0)) << 0x80;
    QTest::newRow("set DDRAM 0x40") << int(setDdramAddress(0x40)) << 0xC0;
    QTest::newRow("set DDRAM 0x54") << int(setDdramAddress(0x54)) << 0xD4;
    QTest::newRow("set DDRAM 0x80 stays a DDRAM address") << int(setDdramAddress(0x80)) << 0x80;
}

void TestInstruction::builders()
{
    QFETCH(int, built);
    QFETCH(int, expected);
    QCOMPARE(built, expected);
}

void TestInstruction::initSequenceIsTheDatasheets()
{
    // In the terms of the rows above: 8-bit function set three times, then 8-bit with two lines,
    // display off, clear, increment without shift, display on. The order is part of the check.
    const std::array<std::uint8_t, 8> expected{0x30, 0x30, 0x30, 0x38, 0x08, 0x01, 0x06, 0x0C};
    QCOMPARE(Instruction::InitSequence, expected);
}

// The kind found here by walking down from bit 7, not by the library's own
// lookup; the decoder's words must name the same instruction.
void TestInstruction::everyByteIsTheKindItsWordsSay()
{
    // Only the start of each description is listed, as the rest depends on the option bits;
    // "display o" fits both on and off.
    const std::array<std::pair<Kind, std::string>, 9> wordsOfKind{{
        {Kind::None, "no instruction"},
        {Kind::ClearDisplay, "clear display"},
        {Kind::ReturnHome, "return home"},
        {Kind::EntryModeSet, "entry mode: "},
        {Kind::DisplayControl, "display o"},
        {Kind::CursorOrDisplayShift, "shift "},
        {Kind::FunctionSet, "function set: "},
        {Kind::SetCgramAddress, "set CGRAM address "},
        {Kind::SetDdramAddress, "set DDRAM address "},
    }};
    for (int value = 0; value < 256; ++value) {
        const auto byte = std::uint8_t(value);
        Kind expected = Kind::None;
        for (int bit = 7; bit >= 0; --bit) {
            if (byte & (1 << bit)) {
                // The values of Kind are the leading bits themselves: 0x38 has bit 5 as its
                // highest, so it gives Kind(0x20), the function set. Zero never gets here and
                // stays Kind::None.
                expected = Kind(1 << bit);
                break;
            }
        }
        const Kind kind = Instruction::kindOf(byte);
        QVERIFY2(kind == expected, qPrintable(QString::number(value, 16)));
        const std::string words = InstructionDecoder::describeInstruction(byte);
        const auto row = std::find_if(wordsOfKind.begin(), wordsOfKind.end(),
                                      [kind](const auto &entry) { return entry.first == kind; });
        // A failed QVERIFY leaves the function, so the end iterator is not dereferenced below.
        QVERIFY(row != wordsOfKind.end());
        QVERIFY2(words.starts_with(row->second),
                 qPrintable(QString::number(value, 16) + ": " + QString::fromStdString(words)));
    }
}

void TestInstruction::address_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("expected");

    QTest::newRow("set DDRAM 0x40") << 0xC0 << 0x40;
    QTest::newRow("set DDRAM 0x7F") << 0xFF << 0x7F;
    // A CGRAM address has six bits and a DDRAM address seven. Masking this byte with 0x7F would
    // leave the kind bit in and give 0x7F instead of 0x3F.
    QTest::newRow("set CGRAM 0x3F") << 0x7F << 0x3F;
    QTest::newRow("set CGRAM 0") << 0x40 << 0x00;
    // The low bits here are options, not an address, so the result is 0 although 0x38 has bits
    // set.
    QTest::newRow("function set carries none") << 0x38 << 0x00;
    QTest::newRow("no instruction carries none") << 0x00 << 0x00;
}

void TestInstruction::address()
{
    QFETCH(int, byte);
    QFETCH(int, expected);
    QCOMPARE(int(Instruction::address(std::uint8_t(byte))), expected);
}

QTEST_GUILESS_MAIN(TestInstruction)
#include "tst_instruction.moc"
