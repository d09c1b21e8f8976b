#include "ui/monitor/NumberText.h"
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

    const auto byte = std::uint8_t(value);
    QCOMPARE(RegisterText::text(NumberBase::Dec, byte), decimal);
    QCOMPARE(RegisterText::text(NumberBase::Hex, byte), hexadecimal);
    QCOMPARE(RegisterText::text(NumberBase::Bin, byte), binary);
}

void TestMonitorHelpers::strictDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint32>("number");

    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("300") << "300" << true << 300;
    QTest::newRow("leading zeros") << "0044" << true << 44;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("lone sign") << "+" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << qint32(-2147483647 - 1);
    QTest::newRow("one past 32 bits") << "2147483648" << false << 0;
    QTest::newRow("hex digits") << "1f" << false << 0;
    QTest::newRow("blank") << " 1" << false << 0;
}

void TestMonitorHelpers::strictDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint32, number);

    const std::optional<qint32> result = NumberText::strictDecimal(text);
    QCOMPARE(result.has_value(), valid);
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
    QTest::newRow("empty") << "" << 16 << 0;
    QTest::newRow("no digits") << "xyz" << 16 << 0;
    QTest::newRow("stops at a non-digit") << "1g2" << 16 << 1;
    QTest::newRow("blanks and sign") << "  -1f" << 16 << -31;
    QTest::newRow("beyond 32 bits") << "fffffffff" << 16 << 2147483647;
    QTest::newRow("far beyond 32 bits, negative")
        << "-ffffffffffff" << 16 << qint32(-2147483647 - 1);
    QTest::newRow("binary") << "10000001" << 2 << 129;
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

void TestMonitorHelpers::pinLevel_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("registerValue");
    QTest::addColumn<bool>("high");

    QTest::newRow("pin 2, bit 0 set") << 2 << 0x01 << true;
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
    QTest::newRow("pin 18 ground") << 18 << 0xFF << false;
    QTest::newRow("pin 25 ground") << 25 << 0x00 << false;
}

void TestMonitorHelpers::pinLevel()
{
    QFETCH(int, pin);
    QFETCH(int, registerValue);
    QFETCH(bool, high);

    QCOMPARE(PinTable::pin(pin).number, pin);
    QCOMPARE(PinTable::isHigh(PinTable::pin(pin), std::uint8_t(registerValue)), high);
}

void TestMonitorHelpers::lampOffset_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<QPoint>("offset");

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
