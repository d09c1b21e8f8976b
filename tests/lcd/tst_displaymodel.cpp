/*
 * Checks DisplayModel, which keeps the panel size and follows the cursor from the bytes the
 * controller latches. lineFeed() only proposes the instruction for the next row; the tests pass it
 * to follow(), as they do with other latched bytes, and then read the cursor back. Rows count from
 * 1 here and columns from 0.
 */
#include "DisplayTypeCaption.h"
#include "lcd/DisplayModel.h"

#include <QTest>

// The display geometry and the tracked cursor, without any port.
class TestDisplayModel : public QObject {
    Q_OBJECT

private slots:
    void selectType_data();
    void selectType();
    void lineFeeds_data();
    void lineFeeds();
    void followsLatches_data();
    void followsLatches();
};

void TestDisplayModel::selectType_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    // The rows come from the table of offered types, so a type added there is tested without a
    // change here.
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes) {
        const QByteArray caption = QByteArray::fromStdString(PanelGeometry::caption(type));
        QTest::newRow(caption.constData())
            << QString::fromLatin1(caption) << type.rows << type.columns;
    }
}

// Every type starts the next text at row 1, column 0, wherever the cursor
// stood on the type before.
void TestDisplayModel::selectType()
{
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(int, columns);

    DisplayModel model;
    // Starts away from row 1, column 0, so that a missing reset in selectType() would be noticed.
    model.placeCursor(3, 25);
    model.selectType(displayType(caption));
    QCOMPARE(model.rows(), rows);
    QCOMPARE(model.columns(), columns);
    QCOMPARE(model.cursorRow(), 1);
    QCOMPARE(model.cursorColumn(), 0);
}

void TestDisplayModel::lineFeeds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("expected"); // instruction and resulting row, per line feed

    QTest::newRow("1 row: every feed returns home") << "1x8" << 1 << "02/1 02/1 02/1";
    QTest::newRow("2 rows") << "2x16" << 1 << "C0/2 02/1 C0/2";
    // Each instruction is 80 plus the start address of the next row: 40, 10 and 50 give C0, 90 and
    // D0. After row 4 the feed returns home with 02.
    QTest::newRow("4x16") << "4x16" << 1 << "C0/2 90/3 D0/4 02/1 C0/2";
    QTest::newRow("4x20 rows 3 and 4 at 0x14 and 0x54") << "4x20" << 1 << "C0/2 94/3 D4/4 02/1";
    // placeCursor() accepts a row the type does not have, and the next feed then goes home instead
    // of to a row further down.
    QTest::newRow("row beyond a 2-row type returns home") << "2x16" << 3 << "02/1 C0/2 02/1";
    QTest::newRow("row beyond a 1-row type returns home") << "1x16" << 4 << "02/1 02/1";
}

void TestDisplayModel::lineFeeds()
{
    QFETCH(QString, type);
    QFETCH(int, startRow);
    QFETCH(QString, expected);

    DisplayModel model;
    model.selectType(displayType(type));
    model.placeCursor(startRow, 0);
    QStringList got;
    // One feed per entry: "C0/2 02/1 C0/2" has two spaces and so asks for three feeds.
    for (int i = 0; i < expected.count(QLatin1Char(' ')) + 1; ++i) {
        // Moves off column 0 before each feed, since otherwise the check for column 0 could pass
        // without the feed doing anything.
        model.placeCursor(model.cursorRow(), 5);
        const auto instruction = model.lineFeed();
        // The cursor moves as the controller latches the instruction.
        if (instruction)
            model.follow(false, *instruction);
        QCOMPARE(model.cursorColumn(), 0);
        // Records the instruction with the row reached after following it, in two hexadecimal
        // digits; "--" stands for a feed that gave none.
        got << QStringLiteral("%1/%2")
                   .arg(instruction ? QString::number(*instruction, 16)
                                          .toUpper()
                                          .rightJustified(2, QLatin1Char('0'))
                                    : QStringLiteral("--"))
                   .arg(model.cursorRow());
    }
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
}

void TestDisplayModel::followsLatches_data()
{
    QTest::addColumn<QString>("type");
    // Latched bytes, "D41" for data, "I80" for an instruction.
    QTest::addColumn<QStringList>("latches");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("inCgram");

    QTest::newRow("three characters")
        << "4x16" << QStringList{"D41", "D42", "D43"} << 1 << 3 << false;
    QTest::newRow("clear") << "4x16" << QStringList{"D41", "D42", "I01"} << 1 << 0 << false;
    // 8A puts the cursor at column 10 and the character moves it to 11, so home has something to
    // undo.
    QTest::newRow("home") << "4x16" << QStringList{"I8A", "D41", "I02"} << 1 << 0 << false;
    QTest::newRow("row 2 of 4x16") << "4x16" << QStringList{"IC5"} << 2 << 5 << false;
    // 93 sets address 13, and row 3 of this type starts at 10, hence column 3.
    QTest::newRow("row 3 of 4x16") << "4x16" << QStringList{"I93"} << 3 << 3 << false;
    QTest::newRow("row 4 of 4x20") << "4x20" << QStringList{"ID4", "D41"} << 4 << 1 << false;
    // 94 sets address 14, which is 20 and past the 16 visible columns. The column is not clipped,
    // so it reads 20.
    QTest::newRow("past row 1 of 2x16: the row is full")
        << "2x16" << QStringList{"I94"} << 1 << 20 << false;
    // Address 40 lies on no row of a 1x8. The model reports row 1 with the column equal to the
    // width, 8.
    QTest::newRow("second line on a one-row type: full, the next feed goes home")
        << "1x8" << QStringList{"IC0"} << 1 << 8 << false;
    QTest::newRow("cursor right, cursor left")
        << "2x16" << QStringList{"I14", "I14", "I14", "I10"} << 1 << 2 << false;
    QTest::newRow("display shifts leave the cursor")
        << "2x16" << QStringList{"D41", "I1C", "I18"} << 1 << 1 << false;
    // 48 switches to CGRAM, and the two pattern bytes that follow leave the cursor at column 1,
    // where the first character put it.
    QTest::newRow("CGRAM: its data leave the cursor")
        << "2x16" << QStringList{"D41", "I48", "D1F", "D11"} << 1 << 1 << true;
    QTest::newRow("a DDRAM address leaves CGRAM")
        << "2x16" << QStringList{"I40", "D1F", "IC1"} << 2 << 1 << false;
    // 85 sets column 5 and 04 selects decrement, so two characters step back to 3.
    QTest::newRow("decrement mode")
        << "2x16" << QStringList{"I85", "I04", "D41", "D42"} << 1 << 3 << false;
    // Without the return to increment, the character after the clear would step back from address
    // 0 instead of reaching column 1.
    QTest::newRow("clear sets increment again")
        << "2x16" << QStringList{"I04", "I01", "D41"} << 1 << 1 << false;
}

void TestDisplayModel::followsLatches()
{
    QFETCH(QString, type);
    QFETCH(QStringList, latches);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, inCgram);

    DisplayModel model;
    model.selectType(displayType(type));
    // The first letter tells data from instruction; the rest is the byte in hexadecimal.
    for (const QString &latch : latches)
        model.follow(latch.startsWith(QLatin1Char('D')),
                     std::uint8_t(latch.mid(1).toUInt(nullptr, 16)));
    QCOMPARE(model.cursorRow(), row);
    QCOMPARE(model.cursorColumn(), column);
    QCOMPARE(model.addressInCgram(), inCgram);
}

QTEST_GUILESS_MAIN(TestDisplayModel)
#include "tst_displaymodel.moc"
