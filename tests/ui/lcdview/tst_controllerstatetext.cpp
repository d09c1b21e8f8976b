/*
 * Checks the wording that ControllerStateText gives to a controller's state, without any window.
 * Each row of the first table feeds a script to a fresh controller, then joins captions and values
 * into one string, so a single comparison covers their content and order. The hint about lost
 * bytes is tested apart, from a plain count.
 */
#include "ControllerScript.h"
#include "sim/Hd44780.h"
#include "ui/lcdview/ControllerStateText.h"

#include <QTest>

namespace {

QString joined(const QList<ControllerStateText::Line> &lines)
{
    QStringList parts;
    for (const ControllerStateText::Line &line : lines)
        parts << line.caption + QLatin1Char(' ') + line.value;
    return parts.join(QStringLiteral(" | "));
}

} // namespace

class TestControllerStateText : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void lostHint_data();
    void lostHint();
};

void TestControllerStateText::lines_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("power-on") << ""
                              << "Display: off | Cursor: off | Blink: off | Address counter: "
                                 "DDRAM 0x00 | Entry mode: increment | Lines: 1 line, 5x8 dots | "
                                 "Interface: 8-bit | Display shift: 0 | Lost bytes: 0";
    QTest::newRow("initialised, two characters")
        << "I38 I0C I01 I06 D48 D69"
        << "Display: on | Cursor: off | Blink: off | Address counter: DDRAM 0x02 | Entry mode: "
           "increment | Lines: 2 lines, 5x8 dots | Interface: 8-bit | Display shift: 0 | "
           "Lost bytes: 0";
    // I05 selects decrement with display shift, and I24 selects 4-bit, one line and 5x10 dots,
    // which also turns the last caption into nibbles. The shift counts steps to the left modulo
    // 80: two right shifts (I1C) give 78, and one left shift (I18) makes it 79.
    QTest::newRow("cursor, blink, decrement with shift, CGRAM, 4-bit")
        << "I0F I05 I1C I1C I18 I4A I24"
        << "Display: on | Cursor: on | Blink: on | Address counter: CGRAM 0x0a | Entry mode: "
           "decrement, display shifts | Lines: 1 line, 5x10 dots | Interface: 4-bit | "
           "Display shift: 79 | Lost nibbles: 0";
}

void TestControllerStateText::lines()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Hd44780 controller;
    runScript(controller, script);
    QCOMPARE(joined(ControllerStateText::lines(controller)), expected);
}

void TestControllerStateText::lostHint_data()
{
    QTest::addColumn<int>("lost");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << 0 << "";
    // One byte needs the singular; the row with seven covers the plural.
    QTest::newRow("one") << 1 << "1 byte arrived while the controller was busy: raise the delay";
    QTest::newRow("seven") << 7 << "7 bytes arrived while the controller was busy: raise the delay";
}

void TestControllerStateText::lostHint()
{
    QFETCH(int, lost);
    QFETCH(QString, expected);
    QCOMPARE(ControllerStateText::lostHint(std::uint64_t(lost)), expected);
}

QTEST_GUILESS_MAIN(TestControllerStateText)
#include "tst_controllerstatetext.moc"
