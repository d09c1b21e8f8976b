#include "lcd/DisplayModel.h"

#include <QTest>

// The display geometry and the tracked cursor, without any port.
class TestDisplayModel : public QObject {
    Q_OBJECT

private slots:
    void selectType_data();
    void selectType();
    void unknownTypeChangesNothing();
    void lineFeeds_data();
    void lineFeeds();
};

void TestDisplayModel::selectType_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnAfter");

    // Every choice starts from column 25, row 3.
    QTest::newRow("1x8") << "1x8" << 1 << 8 << 0;
    QTest::newRow("1x10") << "1x10" << 1 << 10 << 0;
    QTest::newRow("1x16") << "1x16" << 1 << 16 << 0;
    QTest::newRow("1x20") << "1x20" << 1 << 20 << 0;
    QTest::newRow("1x40") << "1x40" << 1 << 40 << 0;
    QTest::newRow("2x10") << "2x10" << 2 << 10 << 0;
    QTest::newRow("2x16") << "2x16" << 2 << 16 << 0;
    QTest::newRow("2x20") << "2x20" << 2 << 20 << 0;
    QTest::newRow("2x40 keeps the column") << "2x40" << 2 << 40 << 25;
    QTest::newRow("4x16 keeps the column") << "4x16" << 4 << 16 << 25;
    QTest::newRow("4x20") << "4x20" << 4 << 20 << 0;
}

void TestDisplayModel::selectType()
{
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, columnAfter);

    DisplayModel model;
    model.CursorRow = 3;
    model.CursorColumn = 25;
    QVERIFY(model.SelectDisplayType(caption));
    QCOMPARE(model.DisplayRows, rows);
    QCOMPARE(model.DisplayColumns, columns);
    QCOMPARE(model.CursorColumn, columnAfter);
    QCOMPARE(model.CursorRow, 3);
}

void TestDisplayModel::unknownTypeChangesNothing()
{
    DisplayModel model;
    model.SelectDisplayType(QStringLiteral("2x16"));
    model.CursorColumn = 7;
    for (const char *caption : {"2X16", "3x16", "", " 1x8"}) {
        QVERIFY(!model.SelectDisplayType(QLatin1String(caption)));
        QCOMPARE(model.DisplayRows, 2);
        QCOMPARE(model.DisplayColumns, 16);
        QCOMPARE(model.CursorColumn, 7);
    }
}

void TestDisplayModel::lineFeeds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("expected"); // instruction and resulting row, per line feed

    QTest::newRow("1 row: every feed returns home") << "1x8" << 1 << "02/1 02/1 02/1";
    QTest::newRow("2 rows") << "2x16" << 1 << "C0/2 02/1 C0/2";
    QTest::newRow("4x16") << "4x16" << 1 << "C0/2 90/3 D0/4 02/1 C0/2";
    QTest::newRow("4x20 rows 3 and 4 at 0x14 and 0x54") << "4x20" << 1 << "C0/2 94/3 D4/4 02/1";
    QTest::newRow("row beyond a 2-row type returns home") << "2x16" << 3 << "02/1 C0/2 02/1";
    QTest::newRow("row beyond a 1-row type returns home") << "1x16" << 4 << "02/1 02/1";
}

void TestDisplayModel::lineFeeds()
{
    QFETCH(QString, type);
    QFETCH(int, startRow);
    QFETCH(QString, expected);

    DisplayModel model;
    model.SelectDisplayType(type);
    model.CursorRow = startRow;
    QStringList got;
    for (int i = 0; i < expected.count(QLatin1Char(' ')) + 1; ++i) {
        model.CursorColumn = 5;
        const auto instruction = model.lineFeed();
        QCOMPARE(model.CursorColumn, 0);
        got << QStringLiteral("%1/%2")
                   .arg(instruction ? QString::number(*instruction, 16)
                                          .toUpper()
                                          .rightJustified(2, QLatin1Char('0'))
                                    : QStringLiteral("--"))
                   .arg(model.CursorRow);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
}

QTEST_GUILESS_MAIN(TestDisplayModel)
#include "tst_displaymodel.moc"
