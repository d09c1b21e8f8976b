/*
 * Table-driven checks of the functions that turn register bytes into text, typed text into
 * numbers, and connector pins into levels and lamp positions. Qt Test runs each _data slot first
 * and then calls the slot of the same name once for each row, which fetches the columns by name,
 * so column names and types must agree in both. Only conversionError has no table. Nothing here
 * creates a widget or keeps state between rows.
 */
#include "platform/ParallelPortPins.h"
#include "text/NumberText.h"
#include "ui/monitor/PinTable.h"
#include "ui/monitor/RegisterText.h"

#include <QTest>

// The pure parts of the port monitor: register texts, number conversions and
// the connector's pins.
class TestMonitorHelpers : public QObject {
    Q_OBJECT

private slots:
    void registerText_data();
    void registerText();
    void strictDecimal_data();
    void strictDecimal();
    void lenientNumber_data();
    void lenientNumber();
    void conversionError();
    void numberInRange_data();
    void numberInRange();
    void rangeRefusal_data();
    void rangeRefusal();
    void pinLevel_data();
    void pinLevel();
    void lampOffset_data();
    void lampOffset();
};

void TestMonitorHelpers::registerText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hexadecimal");
    QTest::addColumn<QString>("binary");

    // The texts carry no leading zeros and the hexadecimal digits are lower case: 8 gives 1000 in
    // binary, not 00001000.
    QTest::newRow("zero") << 0 << "0"
                          << "0"
                          << "0";
    QTest::newRow("five") << 5 << "5"
                          << "5"
                          << "101";
    QTest::newRow("ten is a") << 10 << "10"
                              << "a"
                              << "1010";
    QTest::newRow("0xA5") << 0xA5 << "165"
                          << "a5"
                          << "10100101";
    QTest::newRow("0x08") << 0x08 << "8"
                          << "8"
                          << "1000";
    QTest::newRow("0xFF") << 0xFF << "255"
                          << "ff"
                          << "11111111";
}

void TestMonitorHelpers::registerText()
{
    QFETCH(int, value);
    QFETCH(QString, decimal);
    QFETCH(QString, hexadecimal);
    QFETCH(QString, binary);

    // The rows stay within 0 to 255, so narrowing the int column to a byte loses nothing.
    const auto byte = std::uint8_t(value);
    QCOMPARE(RegisterText::text(NumberBase::Dec, byte), decimal);
    QCOMPARE(RegisterText::text(NumberBase::Hex, byte), hexadecimal);
    QCOMPARE(RegisterText::text(NumberBase::Bin, byte), binary);
}

void TestMonitorHelpers::strictDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // In rows marked invalid the number is only a filler, since the test compares it for valid
    // rows alone.
    QTest::addColumn<qint32>("number");

    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("300") << "300" << true << 300;
    QTest::newRow("leading zeros") << "0044" << true << 44;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("lone sign") << "+" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so a minus sign
    // before it would apply to a wider type.
    QTest::newRow("smallest") << "-2147483648" << true << qint32(-2147483647 - 1);
    // One above the largest qint32 gives no value at all; it must not wrap round to a negative
    // number.
    QTest::newRow("one past 32 bits") << "2147483648" << false << 0;
    QTest::newRow("hex digits") << "1f" << false << 0;
    // A leading blank spoils the whole text here, whereas lenientNumber skips it.
    QTest::newRow("blank") << " 1" << false << 0;
}

void TestMonitorHelpers::strictDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint32, number);

    const std::optional<qint32> result = NumberText::strictDecimal(text);
    QCOMPARE(result.has_value(), valid);
    // Reading an empty optional is undefined, so the number is compared only when there is one.
    if (valid)
        QCOMPARE(*result, number);
}

void TestMonitorHelpers::lenientNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    QTest::addColumn<qint32>("number");

    QTest::newRow("1f") << "1f" << 16 << 31;
    QTest::newRow("upper case") << "FF" << 16 << 255;
    // Empty text and text without digits both give 0, so a caller cannot tell them from a typed 0.
    QTest::newRow("empty") << "" << 16 << 0;
    QTest::newRow("no digits") << "xyz" << 16 << 0;
    // Reading ends at the g and drops what follows: the result is 1, not 0x12.
    QTest::newRow("stops at a non-digit") << "1g2" << 16 << 1;
    QTest::newRow("blanks and sign") << "  -1f" << 16 << -31;
    // Nine hexadecimal digits need 36 bits. The result stays at the largest qint32 instead of
    // wrapping, and the negative row below stays at the smallest.
    QTest::newRow("beyond 32 bits") << "fffffffff" << 16 << 2147483647;
    QTest::newRow("far beyond 32 bits, negative")
        << "-ffffffffffff" << 16 << qint32(-2147483647 - 1);
    QTest::newRow("binary") << "10000001" << 2 << 129;
    // The digit 2 does not exist in base 2, so only 10 is read, which is 2.
    QTest::newRow("binary stops at 2") << "1021" << 2 << 2;
    QTest::newRow("33 binary ones") << QString(33, u'1') << 2 << 2147483647;
}

void TestMonitorHelpers::lenientNumber()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(qint32, number);

    QCOMPARE(NumberText::lenientNumber(text, base), number);
}

void TestMonitorHelpers::conversionError()
{
    QCOMPARE(NumberText::conversionError(QString()),
             QStringLiteral("'' is not a valid integer value."));
    QCOMPARE(NumberText::conversionError(QStringLiteral("2147483648")),
             QStringLiteral("'2147483648' is not a valid integer value."));
}

void TestMonitorHelpers::numberInRange_data()
{
    QTest::addColumn<NumberBase>("base");
    // The largest number accepted, itself included. Negative numbers are refused, which leaves -1
    // free to mark a refusal.
    QTest::addColumn<qint32>("top");
    QTest::addColumn<QString>("text");
    // -1: refused
    QTest::addColumn<qint32>("number");

    const auto dec = NumberBase::Dec;
    const auto hex = NumberBase::Hex;
    const auto bin = NumberBase::Bin;
    QTest::newRow("dec 255") << dec << 255 << "255" << 255;
    QTest::newRow("dec 0") << dec << 255 << "0" << 0;
    QTest::newRow("dec 256") << dec << 255 << "256" << -1;
    // The base decides: these digits are 255 in the binary row below, but over eleven million in
    // decimal.
    QTest::newRow("dec eight ones") << dec << 255 << "11111111" << -1;
    QTest::newRow("dec twelve nines") << dec << 255 << "999999999999" << -1;
    // Too long for a 64-bit integer, so overflow must end in a refusal and not in some number that
    // happens to be in range.
    QTest::newRow("dec far beyond 64 bits") << dec << 255 << QString(40, u'9') << -1;
    // The value counts and not the length: fifteen characters still make 255.
    QTest::newRow("dec leading zeros") << dec << 255 << "000000000000255" << 255;
    QTest::newRow("dec empty") << dec << 255 << "" << -1;
    QTest::newRow("dec sign") << dec << 255 << "+5" << -1;
    QTest::newRow("dec minus") << dec << 255 << "-5" << -1;
    QTest::newRow("dec blanks") << dec << 255 << " 7 " << -1;
    QTest::newRow("dec hex digit") << dec << 255 << "1f" << -1;
    QTest::newRow("hex ff") << hex << 255 << "ff" << 255;
    QTest::newRow("hex upper case") << hex << 255 << "FF" << 255;
    QTest::newRow("hex abc") << hex << 255 << "abc" << -1;
    // Digits that look close to the limit are 2 * 256 + 5 * 16 + 6 = 598 in base 16.
    QTest::newRow("hex 256") << hex << 255 << "256" << -1;
    // The e is a digit and not an exponent: 256 + 14 * 16 + 3 = 483, which is above 255.
    QTest::newRow("hex 1e3") << hex << 255 << "1e3" << -1;
    // The value 0x1f would fit, but x is no hexadecimal digit, so the prefix is refused.
    QTest::newRow("hex 0x prefix") << hex << 255 << "0x1f" << -1;
    QTest::newRow("hex empty") << hex << 255 << "" << -1;
    QTest::newRow("bin eight ones") << bin << 255 << "11111111" << 255;
    QTest::newRow("bin nine ones") << bin << 255 << "111111111" << -1;
    QTest::newRow("bin 2") << bin << 255 << "102" << -1;
    QTest::newRow("bin ff") << bin << 255 << "ff" << -1;
    QTest::newRow("row value 31") << dec << 31 << "31" << 31;
    QTest::newRow("row value 32") << dec << 31 << "32" << -1;
    QTest::newRow("row value 1f") << hex << 31 << "1f" << 31;
    // 20 in base 16 is 32, one past the top, just like 100000 in base 2.
    QTest::newRow("row value 20 hex") << hex << 31 << "20" << -1;
    QTest::newRow("row value 100000 binary") << bin << 31 << "100000" << -1;
}

void TestMonitorHelpers::numberInRange()
{
    QFETCH(NumberBase, base);
    QFETCH(qint32, top);
    QFETCH(QString, text);
    QFETCH(qint32, number);

    // An empty result becomes -1, so one comparison covers both accepted and refused texts.
    QCOMPARE(NumberText::numberInRange(base, text, top).value_or(-1), number);
}

void TestMonitorHelpers::rangeRefusal_data()
{
    QTest::addColumn<NumberBase>("base");
    QTest::addColumn<qint32>("top");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // The limits are written in the base of the field. Hexadecimal and binary pad the lower limit
    // to the width of the upper one, 00 to FF, while decimal keeps a plain 0.
    QTest::newRow("hex byte") << NumberBase::Hex << 255 << "abc"
                              << "Data register (hex): 'abc' is not a byte: 00 to FF";
    QTest::newRow("decimal byte") << NumberBase::Dec << 255 << "256"
                                  << "Data register (decimal): '256' is not a byte: 0 to 255";
    QTest::newRow("binary byte")
        << NumberBase::Bin << 255 << ""
        << "Data register (binary): '' is not a byte: 00000000 to 11111111";
    // Of the 50 nines the first 40 remain, followed by a single ellipsis character inside the
    // quotes.
    QTest::newRow("a long text is shortened")
        << NumberBase::Dec << 255 << QString(50, u'9')
        << "Data register (decimal): '" + QString(40, u'9') + "\u2026' is not a byte: 0 to 255";
}

void TestMonitorHelpers::rangeRefusal()
{
    QFETCH(NumberBase, base);
    QFETCH(qint32, top);
    QFETCH(QString, text);
    QFETCH(QString, message);

    QCOMPARE(NumberText::rangeRefusal(QStringLiteral("Data register"), base, text,
                                      QStringLiteral("a byte"), top),
             message);
}

void TestMonitorHelpers::pinLevel_data()
{
    QTest::addColumn<int>("pin");
    // The raw byte of the register that the pin belongs to, before any inversion.
    QTest::addColumn<int>("registerValue");
    QTest::addColumn<bool>("high");

    QTest::newRow("pin 2, bit 0 set") << 2 << 0x01 << true;
    // All bits except bit 7 are set, so looking at a wrong bit would give high and fail.
    QTest::newRow("pin 9, bit 7 clear") << 9 << 0x7F << false;
    QTest::newRow("pin 1 strobe inverted, bit 0 clear") << 1 << 0x08 << true;
    QTest::newRow("pin 1 strobe inverted, bit 0 set") << 1 << 0x01 << false;
    QTest::newRow("pin 10 ack, bit 6 set") << 10 << 0x40 << true;
    QTest::newRow("pin 11 busy inverted, bit 7 clear") << 11 << 0x78 << true;
    QTest::newRow("pin 11 busy inverted, bit 7 set") << 11 << 0x80 << false;
    QTest::newRow("pin 12 paper out, bit 5") << 12 << 0x20 << true;
    QTest::newRow("pin 13 select, bit 4") << 13 << 0x10 << true;
    QTest::newRow("pin 14 auto feed inverted, bit 1 clear") << 14 << 0x08 << true;
    QTest::newRow("pin 15 error, bit 3") << 15 << 0x08 << true;
    QTest::newRow("pin 16 init, bit 2 clear") << 16 << 0x08 << false;
    QTest::newRow("pin 17 select printer inverted, bit 3 set") << 17 << 0x08 << false;
    // Ground belongs to no register bit: it stays low even when every bit is set.
    QTest::newRow("pin 18 ground") << 18 << 0xFF << false;
    QTest::newRow("pin 25 ground") << 25 << 0x00 << false;
}

void TestMonitorHelpers::pinLevel()
{
    QFETCH(int, pin);
    QFETCH(int, registerValue);
    QFETCH(bool, high);

    // Pins count from 1, so a table shifted by one entry is caught here before its level is
    // compared.
    QCOMPARE(ParallelPort::pin(pin).number, pin);
    QCOMPARE(ParallelPort::isHigh(ParallelPort::pin(pin), std::uint8_t(registerValue)), high);
}

void TestMonitorHelpers::lampOffset_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<QPoint>("offset");

    // Must equal the row height that lampOffset() passes in. Lamps stand 16 pixels apart: pin 1 is
    // twelve steps from pin 13, at 192. The lower row starts 8 pixels in, so pin 14 is at 8 + 11 *
    // 16 = 184.
    const int row = 17;
    QTest::newRow("pin 13 at the left of the upper row") << 13 << QPoint(0, 0);
    QTest::newRow("pin 12 next to it") << 12 << QPoint(16, 0);
    QTest::newRow("pin 1 at the right of the upper row") << 1 << QPoint(192, 0);
    QTest::newRow("pin 25 at the left of the lower row") << 25 << QPoint(8, row);
    QTest::newRow("pin 14 8 pixels left of pin 1") << 14 << QPoint(184, row);
}

void TestMonitorHelpers::lampOffset()
{
    QFETCH(int, pin);
    QFETCH(QPoint, offset);

    QCOMPARE(PinTable::lampOffset(pin, 17), offset);
}

QTEST_GUILESS_MAIN(TestMonitorHelpers)
#include "tst_monitorhelpers.moc"
