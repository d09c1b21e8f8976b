/*
 * Checks the wording that InstructionDecoder::describe gives for one byte sent to the display
 * controller. The isData flag selects between reading the byte as an instruction and as a
 * character. describe_data() lists chosen bytes with their exact text and describe() compares
 * them, while everyByteHasWords() runs through all 512 combinations and checks only the shape of
 * the text.
 */
#include "hd44780/InstructionDecoder.h"

#include <QTest>

class TestInstructionDecoder : public QObject {
    Q_OBJECT

private slots:
    void describe_data();
    void describe();
    void everyByteHasWords();
};

void TestInstructionDecoder::describe_data()
{
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("00") << false << 0x00 << "no instruction";
    QTest::newRow("01") << false << 0x01 << "clear display";
    QTest::newRow("02") << false << 0x02 << "return home";
    // The lowest bit does not matter for return home, so 02 and 03 read the same.
    QTest::newRow("03") << false << 0x03 << "return home";
    QTest::newRow("06") << false << 0x06 << "entry mode: increment, no shift";
    // 05 is the entry mode bit 04 plus the shift bit 01; bit 02, which selects increment, is
    // clear, hence decrement.
    QTest::newRow("05") << false << 0x05 << "entry mode: decrement, display shift";
    QTest::newRow("08") << false << 0x08 << "display off, cursor off, blink off";
    QTest::newRow("0F") << false << 0x0F << "display on, cursor on, blink on";
    QTest::newRow("10") << false << 0x10 << "shift cursor left";
    QTest::newRow("14") << false << 0x14 << "shift cursor right";
    QTest::newRow("18") << false << 0x18 << "shift display left";
    QTest::newRow("1C") << false << 0x1C << "shift display right";
    QTest::newRow("30") << false << 0x30 << "function set: 8-bit, 1 line, 5x8";
    QTest::newRow("38") << false << 0x38 << "function set: 8-bit, 2 lines, 5x8";
    // 24 is 20 plus 04: bit 10 clear gives 4-bit, bit 08 clear gives 1 line, bit 04 set gives
    // 5x10.
    QTest::newRow("24") << false << 0x24 << "function set: 4-bit, 1 line, 5x10";
    QTest::newRow("40") << false << 0x40 << "set CGRAM address 0";
    QTest::newRow("7F") << false << 0x7F << "set CGRAM address 3f";
    QTest::newRow("80") << false << 0x80 << "set DDRAM address 0";
    QTest::newRow("C0") << false << 0xC0 << "set DDRAM address 40";
    // The address is the byte without its top bit: D4 - 80 = 54, printed in hexadecimal.
    QTest::newRow("D4") << false << 0xD4 << "set DDRAM address 54";
    QTest::newRow("data 41") << true << 0x41 << "data 41 'A'";
    QTest::newRow("data 20") << true << 0x20 << "data 20 ' '";
    QTest::newRow("data 05") << true << 0x05 << "data 5 (CGRAM 5)";
    // Only the low three bits pick a CGRAM pattern, so 0D names the same pattern as 05.
    QTest::newRow("data 0D") << true << 0x0D << "data d (CGRAM 5)";
    QTest::newRow("data 5C") << true << 0x5C << "data 5c";
    QTest::newRow("data 7E") << true << 0x7E << "data 7e";
    QTest::newRow("data B1") << true << 0xB1 << "data b1";
}

void TestInstructionDecoder::describe()
{
    QFETCH(bool, isData);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(InstructionDecoder::describe(isData, std::uint8_t(value))),
             expected);
}

void TestInstructionDecoder::everyByteHasWords()
{
    for (bool isData : {false, true}) {
        for (int value = 0; value < 256; ++value) {
            const auto text = InstructionDecoder::describe(isData, std::uint8_t(value));
            QVERIFY(!text.empty() && text.size() < 48);
            QVERIFY(text.find('\n') == std::string::npos);
        }
    }
}

QTEST_GUILESS_MAIN(TestInstructionDecoder)
#include "tst_instructiondecoder.moc"
