/*
 * Checks which rows a timeline layout yields, and in what order, as the bit lines, the busy lane
 * and the wire kind vary. The test adds up the row heights itself and holds both the tops and the
 * reported total against that sum.
 */
#include "ui/timeline/TimelineRows.h"

#include <QTest>

// Test columns carry their values through Qt's meta-type system, so this enum has to be known to
// it.
Q_DECLARE_METATYPE(TimelineRows::Wire)

class TestTimelineRows : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
};

void TestTimelineRows::layout_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<TimelineRows::Wire>("wire");
    QTest::addColumn<QStringList>("names");

    // The first row has an empty name. The expanded case can't be built from this list, since D7
    // to D0 come between Data and E.
    const QStringList program{"", "Data", "E", "RS", "Latched"};
    const QStringList wire{"Wire DB7-4", "Wire E", "Wire RS", "Wire decoded"};
    QTest::newRow("8-bit") << false << false << TimelineRows::Wire::None << program;
    QTest::newRow("8-bit, lines and busy")
        << true << true << TimelineRows::Wire::None
        << QStringList{"",   "Data", "D7", "D6", "D5", "D4",      "D3",
                       "D2", "D1",   "D0", "E",  "RS", "Latched", "Busy"};
    QTest::newRow("4-bit port: the wire under the busy lane")
        << false << true << TimelineRows::Wire::FourBit << program + QStringList{"Busy"} + wire;
    QTest::newRow("backpack: the I2C writes last")
        << false << false << TimelineRows::Wire::Backpack << program + wire + QStringList{"I2C"};
}

void TestTimelineRows::layout()
{
    QFETCH(bool, expanded);
    QFETCH(bool, busy);
    QFETCH(TimelineRows::Wire, wire);
    QFETCH(QStringList, names);
    const std::vector<TimelineRow> rows = TimelineRows::layout(expanded, busy, wire);
    QStringList got;
    int top = 0;
    for (const TimelineRow &row : rows) {
        got << row.name;
        // Each row starts where the one above ends.
        QCOMPARE(row.top, top);
        QVERIFY(row.height > 0);
        top += row.height;
    }
    QCOMPARE(got, names);
    QCOMPARE(TimelineRows::height(rows), top);
}

QTEST_GUILESS_MAIN(TestTimelineRows)
#include "tst_timelinerows.moc"
