/*
 * Checks the five by eight dot character behind the custom character editor without any window.
 * Tests change a CharacterBitmap by presses, typed values, pasted rows or commands, then compare
 * its row values with its dots and its hex and bin texts. The helpers turn that state into strings
 * and check that dots and values agree. A row value may exceed the 31 that five dots can show, and
 * the commands differ in what they do with the extra bits.
 */
#include "ui/custom/CharacterBitmap.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Rows = CharacterBitmap::RowValues;
using Step = std::function<void(CharacterBitmap &)>;

// The dots of every row as '#' and '.', rows joined by '/'.
QString dots(const CharacterBitmap &b)
{
    // Column 0 is the leftmost dot and weighs 16, so a row of 21 gives "#.#.#".
    QStringList rows;
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        QString text;
        for (int column = 0; column < CharacterBitmap::Columns; ++column)
            text += b.isLit(row, column) ? QLatin1Char('#') : QLatin1Char('.');
        rows << text;
    }
    return rows.join(QLatin1Char('/'));
}

// One "hex bin" text for each row, in lower case and without leading zeros: 25 gives "19 11001".
QStringList texts(const CharacterBitmap &b)
{
    QStringList all;
    for (int row = 0; row < CharacterBitmap::Rows; ++row)
        all << b.hexText(row) + QLatin1Char(' ') + b.binText(row);
    return all;
}

// Row values as typed into a field: the rows repaint.
void type(CharacterBitmap &b, const Rows &rows)
{
    // Goes row by row through setRowValue(), unlike setRows(), which takes a whole pasted
    // character at once.
    for (int row = 0; row < CharacterBitmap::Rows; ++row)
        b.setRowValue(row, rows[std::size_t(row)]);
}

// Every dot lit exactly when its bit is set in its row's value.
bool consistent(const CharacterBitmap &b)
{
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int column = 0; column < CharacterBitmap::Columns; ++column) {
            // Only the five bits with a dot are looked at, so a pasted 200 passes: its low five
            // bits are 01000, and just column 1 is lit.
            if (b.isLit(row, column) != bool(b.rowValue(row) & CharacterBitmap::weight(column)))
                return false;
        }
    }
    return true;
}

} // namespace

// The character being drawn: presses on dots, typed values and the five
// editing commands, as row values, dots and the texts of the hex and bin
// fields, which always follow the values.
class TestCharacterBitmap : public QObject {
    Q_OBJECT

private slots:
    void atStart();
    void presses_data();
    void presses();
    void commands_data();
    void commands();
    void typedValueMovesTheTexts();
    void mirrorLeavesTheLastDotInTheScratch();
    void twiceRestores_data();
    void twiceRestores();
};

void TestCharacterBitmap::atStart()
{
    CharacterBitmap b;
    QCOMPARE(b.rowValues(), Rows{});
    QCOMPARE(dots(b), QStringLiteral("...../...../...../...../...../...../...../....."));
    QCOMPARE(texts(b), QStringList(8, QStringLiteral("0 0")));
    QCOMPARE(b.scratch(), CharacterBitmap::Scratch::White);
}

void TestCharacterBitmap::presses_data()
{
    QTest::addColumn<QList<QPoint>>("presses"); // (column, row)
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("Shape1") << QList<QPoint>{{0, 0}} << 0 << 16 << "10 10000";
    QTest::newRow("Shape1 twice") << QList<QPoint>{{0, 0}, {0, 0}} << 0 << 0 << "0 0";
    QTest::newRow("Shape40") << QList<QPoint>{{4, 7}} << 7 << 1 << "1 1";
    // Columns 0, 2 and 4 give 16 + 4 + 1 = 21; the second press on column 2 takes 4 away and
    // column 1 adds 8, which makes 25.
    QTest::newRow("a row built up")
        << QList<QPoint>{{0, 2}, {2, 2}, {4, 2}, {2, 2}, {1, 2}} << 2 << 25 << "19 11001";
}

void TestCharacterBitmap::presses()
{
    QFETCH(QList<QPoint>, presses);
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(QString, text);

    CharacterBitmap b;
    // The points hold the column in x and the row in y, while press() takes the row first.
    for (const QPoint &p : presses)
        b.press(p.y(), p.x());
    QCOMPARE(b.rowValue(row), value);
    QCOMPARE(texts(b)[row], text);
    QVERIFY(consistent(b));
}

void TestCharacterBitmap::commands_data()
{
    QTest::addColumn<Rows>("typed");
    QTest::addColumn<Step>("command");
    QTest::addColumn<Rows>("rows");
    // hex and bin of row 1 afterwards
    QTest::addColumn<QString>("text");

    const Rows ship{30, 8, 12, 27, 12, 8, 30, 0};
    const Rows full{31, 31, 31, 31, 31, 31, 31, 31};
    QTest::newRow("fill") << Rows{} << Step(&CharacterBitmap::fill) << full << "1f 11111";
    QTest::newRow("reset") << ship << Step(&CharacterBitmap::reset) << Rows{} << "0 0";
    QTest::newRow("invert after reset") << Rows{} << Step([](CharacterBitmap &b) {
        b.reset();
        b.invert();
    }) << full << "1f 11111";
    // Each row becomes 31 less its value: 30 gives 1 and 27 gives 4.
    QTest::newRow("invert") << ship << Step(&CharacterBitmap::invert)
                            << Rows{1, 23, 19, 4, 19, 23, 1, 31} << "1 1";
    // 31 - 40 is below 0, which counts as 0.
    QTest::newRow("invert of a pasted 40") << Rows{40} << Step(&CharacterBitmap::invert)
                                           << Rows{0, 31, 31, 31, 31, 31, 31, 31} << "0 0";
    // The rows are reversed top to bottom, so the empty last row comes first.
    QTest::newRow("flip") << ship << Step(&CharacterBitmap::flip)
                          << Rows{0, 30, 8, 12, 27, 12, 8, 30} << "0 0";
    // Whole values change places: a pasted 200 keeps its high bits.
    QTest::newRow("flip of a pasted 200")
        << Rows{200, 1} << Step(&CharacterBitmap::flip) << Rows{0, 0, 0, 0, 0, 0, 1, 200} << "0 0";
    // Bits swap ends within a row: 6 is 00110 and becomes 01100, which is 12. The symmetric rows
    // 4, 31, 0 and 10 stay as they are.
    QTest::newRow("mirror 16, 6, 4")
        << Rows{16, 6, 4, 1, 3, 31, 0, 10} << Step(&CharacterBitmap::mirror)
        << Rows{1, 12, 4, 16, 24, 31, 0, 10} << "1 1";
    // Rebuilt from the dots: the bit without a dot is dropped.
    QTest::newRow("mirror of a pasted 40")
        << Rows{40} << Step(&CharacterBitmap::mirror) << Rows{2} << "2 10";
    // setRows() keeps the 200 whole rather than cutting it to five bits.
    QTest::newRow("pasted rows") << Rows{} << Step([](CharacterBitmap &b) {
        b.setRows({0x1F, 0x11, 0, 0, 0, 0, 0, 200});
    }) << Rows{31, 17, 0, 0, 0, 0, 0, 200}
                                 << "1f 11111";
}

void TestCharacterBitmap::commands()
{
    QFETCH(Rows, typed);
    QFETCH(Step, command);
    QFETCH(Rows, rows);
    QFETCH(QString, text);

    CharacterBitmap b;
    type(b, typed);
    // Attached after the typing, so that only the command's own signals are counted.
    QSignalSpy shown(&b, &CharacterBitmap::rowChanged);
    command(b);
    QCOMPARE(b.rowValues(), rows);
    QVERIFY(consistent(b));
    QCOMPARE(texts(b)[0], text);
    // Every command shows every row again, changed or not.
    QVERIFY(shown.size() >= CharacterBitmap::Rows);
}

void TestCharacterBitmap::typedValueMovesTheTexts()
{
    CharacterBitmap b;
    b.press(0, 4);
    // A typed value replaces the row: the dot pressed before, worth 1, is not added to 21, which
    // is 16 + 4 + 1.
    b.setRowValue(0, 21);
    QCOMPARE(dots(b).left(5), QStringLiteral("#.#.#"));
    QCOMPARE(texts(b)[0], QStringLiteral("15 10101"));
    b.setRowValue(0, 0);
    QCOMPARE(dots(b).left(5), QStringLiteral("....."));
    QCOMPARE(texts(b)[0], QStringLiteral("0 0"));
    // Below 0 counts as 0.
    b.setRowValue(1, -5);
    QCOMPARE(b.rowValue(1), 0);
}

void TestCharacterBitmap::mirrorLeavesTheLastDotInTheScratch()
{
    CharacterBitmap b;
    QSignalSpy scratch(&b, &CharacterBitmap::scratchChanged);
    b.press(7, 1); // Shape37, the last left dot that changes places
    b.mirror();
    QCOMPARE(b.scratch(), CharacterBitmap::Scratch::On);
    // A single signal, although the mirror passes many other dots on its way to this one.
    QCOMPARE(scratch.size(), 1);
    // The lit dot now sits in column 3, so the left dot of that last exchange is dark and the
    // scratch turns Off. The row goes from 2 back to 8.
    b.mirror();
    QCOMPARE(b.scratch(), CharacterBitmap::Scratch::Off);
    QCOMPARE(b.rowValue(7), 8);
}

void TestCharacterBitmap::twiceRestores_data()
{
    QTest::addColumn<Step>("command");
    QTest::newRow("flip") << Step(&CharacterBitmap::flip);
    QTest::newRow("mirror") << Step(&CharacterBitmap::mirror);
    QTest::newRow("invert") << Step(&CharacterBitmap::invert);
}

void TestCharacterBitmap::twiceRestores()
{
    QFETCH(Step, command);
    // All values lie within 0 to 31, as mirror drops higher bits and invert stops at 0, and
    // neither could then be undone. The figure has no symmetry that would leave it unchanged.
    const Rows figure{1, 3, 4, 9, 17, 8, 7, 3};
    CharacterBitmap b;
    b.setRows(figure);
    command(b);
    // Without this check a command that does nothing would pass as well.
    QVERIFY(b.rowValues() != figure);
    command(b);
    QCOMPARE(b.rowValues(), figure);
}

QTEST_GUILESS_MAIN(TestCharacterBitmap)
#include "tst_characterbitmap.moc"
