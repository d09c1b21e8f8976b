/*
 * Checks the geometry of the panel in plain numbers, with nothing drawn. The fit tests let
 * PanelLayout choose a dot size for an area, while the gap tests construct a layout with a given
 * dot size and compare neighbouring rectangles.
 */
#include "ui/lcdview/PanelLayout.h"

#include <QTest>

class TestPanelLayout : public QObject {
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void dotsAndCellsKeepTheirGaps_data();
    void dotsAndCellsKeepTheirGaps();
    void tooSmallAreaGetsOnePixelDots();
};

void TestPanelLayout::fit_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("4x16 in the window's design size") << QSize(420, 260) << 4 << 16;
    QTest::newRow("4x16 enlarged") << QSize(1400, 700) << 4 << 16;
    QTest::newRow("4x16 tall and narrow") << QSize(300, 900) << 4 << 16;
    QTest::newRow("1x40 wide") << QSize(1200, 120) << 1 << 40;
    QTest::newRow("2x20 odd size") << QSize(517, 203) << 2 << 20;
    QTest::newRow("1x8 small") << QSize(120, 60) << 1 << 8;
}

// The largest whole-pixel layout that fits, centred in the area.
void TestPanelLayout::fit()
{
    QFETCH(QSize, area);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const PanelLayout layout = PanelLayout::fit(area, rows, columns);
    QVERIFY(QRect(QPoint(0, 0), area).contains(layout.moduleRect()));
    // The chosen dot is the largest one if a dot one pixel bigger overflows the area in at least
    // one direction.
    const QSize larger = PanelLayout(layout.dot() + 1, rows, columns).size();
    QVERIFY(larger.width() > area.width() || larger.height() > area.height());
    const QRect module = layout.moduleRect();
    // QRect::right() is left + width - 1, hence the extra 1. An odd remainder cannot be halved: 19
    // spare pixels split into 9 and 10, so the margins may differ by one.
    QVERIFY(qAbs(module.left() - (area.width() - module.right() - 1)) <= 1);
    QVERIFY(qAbs(module.top() - (area.height() - module.bottom() - 1)) <= 1);
    const QRect lastCell = layout.cellRect(rows - 1, columns - 1);
    QVERIFY(layout.glassRect().contains(layout.cellRect(0, 0)));
    QVERIFY(layout.glassRect().contains(lastCell));
    QVERIFY(lastCell.contains(layout.dotRect(rows - 1, columns - 1, 7, 4)));
}

void TestPanelLayout::dotsAndCellsKeepTheirGaps_data()
{
    QTest::addColumn<int>("dot");
    for (int dot : {1, 2, 3, 5, 8, 13})
        QTest::addRow("%d-pixel dots", dot) << dot;
}

void TestPanelLayout::dotsAndCellsKeepTheirGaps()
{
    QFETCH(int, dot);
    const PanelLayout layout(dot, 2, 2, QPoint(7, 11));
    const QRect first = layout.dotRect(0, 0, 0, 0);
    QCOMPARE(first.size(), QSize(dot, dot));
    // Neighbouring dots are apart by at least a pixel, neighbouring cells by
    // at least a dot: unlit dots stay visible as separate dots.
    QVERIFY(layout.dotRect(0, 0, 0, 1).left() > first.right() + 1);
    QVERIFY(layout.dotRect(0, 0, 1, 0).top() > first.bottom() + 1);
    // The difference of left and right() is the gap plus one, so exceeding dot means a gap of at
    // least dot pixels.
    QVERIFY(layout.cellRect(0, 1).left() - layout.cellRect(0, 0).right() > dot);
    QVERIFY(layout.cellRect(1, 0).top() - layout.cellRect(0, 0).bottom() > dot);
    QCOMPARE(layout.dotRect(1, 1, 7, 4).bottomRight(), layout.cellRect(1, 1).bottomRight());
}

void TestPanelLayout::tooSmallAreaGetsOnePixelDots()
{
    // 20 columns of 5 dots need over 100 pixels, so nothing fits in 20. The dot stays at 1 and the
    // module starts at the origin, not at a negative offset that centring would give.
    const PanelLayout layout = PanelLayout::fit(QSize(20, 10), 4, 20);
    QCOMPARE(layout.dot(), 1);
    QCOMPARE(layout.moduleRect().topLeft(), QPoint(0, 0));
}

QTEST_GUILESS_MAIN(TestPanelLayout)
#include "tst_panellayout.moc"
