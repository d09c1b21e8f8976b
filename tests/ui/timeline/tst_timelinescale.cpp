/*
 * Checks the arithmetic between pixels and microseconds: zooming about a pixel, and choosing and
 * labelling grid lines. Both tests work on plain values, without a widget. The rows include zooms
 * far past either limit, where the scale has to stop and still hold its fixed point.
 */
#include "ui/timeline/TimelineScale.h"

#include <QTest>

class TestTimelineScale : public QObject {
    Q_OBJECT

private slots:
    void zoomKeepsTheTimeUnderThePointer_data();
    void zoomKeepsTheTimeUnderThePointer();
    void grid_data();
    void grid();
};

void TestTimelineScale::zoomKeepsTheTimeUnderThePointer_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("usPerPx"); // after the zoom; the widest is 10
    QTest::newRow("in") << 0.5 << 1.0;
    QTest::newRow("out") << 4.0 << 8.0;
    QTest::newRow("out, stopped at the whole recording") << 1e9 << 10.0;
    QTest::newRow("in, stopped at 64 pixels a microsecond") << 1e-9 << 1.0 / 64;
}

void TestTimelineScale::zoomKeepsTheTimeUnderThePointer()
{
    QFETCH(double, factor);
    QFETCH(double, usPerPx);
    // Pixel 300 lies at 1000 + 300 * 2 = 1600 us. Zoomed in by 0.5 to 1 us a pixel, the start has
    // to move to 1300 us to keep it there.
    const TimelineScale scale{1000, 2};
    const TimelineScale zoomed = scale.zoomed(300, factor, 10);
    QCOMPARE(zoomed.usPerPx, usPerPx);
    QCOMPARE(zoomed.timeAt(300), scale.timeAt(300));
}

void TestTimelineScale::grid_data()
{
    QTest::addColumn<double>("usPerPx");
    QTest::addColumn<double>("stepUs");
    QTest::addColumn<QString>("label"); // of the line at 3 steps
    QTest::newRow("whole seconds") << 20'000.0 << 2'000'000.0 << "6 s";
    // Lines at least 100 pixels apart need 30 * 100 = 3000 us, which goes up to a step of 5000;
    // the third line is then at 15000 us.
    QTest::newRow("milliseconds") << 30.0 << 5000.0 << "0.015 s";
    QTest::newRow("single microseconds") << 0.02 << 2.0 << "0.000006 s";
    QTest::newRow("below a microsecond") << 1.0 / 64 << 2.0 << "0.000006 s";
}

void TestTimelineScale::grid()
{
    QFETCH(double, usPerPx);
    QFETCH(double, stepUs);
    QFETCH(QString, label);
    const TimelineScale scale{0, usPerPx};
    QCOMPARE(scale.gridStepUs(100), stepUs);
    QCOMPARE(TimelineScale::gridLabel(3 * stepUs, stepUs), label);
}

QTEST_GUILESS_MAIN(TestTimelineScale)
#include "tst_timelinescale.moc"
