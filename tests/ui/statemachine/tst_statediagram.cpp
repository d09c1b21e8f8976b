/*
 * Checks the geometry that layoutDiagram() returns, using the box size of a real state machine
 * window, and that the captions fit in the window's font. The layout test runs once at the
 * window's own diagram size and once in a larger area. It compares the arrows with the links that
 * nextElement() gives, and uses meets() to decide whether an arrow's end touches the shape drawn
 * for its element.
 */
#include "ui/statemachine/DiagramLayout.h"
#include "ui/statemachine/StateDiagram.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/widgets/ProgramFont.h"

#include "platform/ProgramEnding.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

namespace {

using E = StateElement;

// Accepts a point within 0.5 of an edge line. The grown box rules out points on an edge's
// extension: for a box from (0, 0) to (100, 40), (100.3, 20) passes but (100, 60) does not.
bool onBorder(const QRectF &box, const QPointF &point)
{
    const bool onSide = qAbs(point.x() - box.left()) < 0.5 || qAbs(point.x() - box.right()) < 0.5;
    const bool onEnd = qAbs(point.y() - box.top()) < 0.5 || qAbs(point.y() - box.bottom()) < 0.5;
    return box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(point) && (onSide || onEnd);
}

// A point lies on an edge when its distances to both ends add up to the edge's length. For an edge
// from (0, 0) to (10, 0), (4, 0) gives 4 + 6 and passes, while (4, 1) gives about 10.21 and fails.
// The modulo joins the last corner to the first.
bool onOutline(const QPolygonF &outline, const QPointF &point)
{
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QLineF edge(outline.at(i), outline.at((i + 1) % outline.size()));
        const QLineF toStart(edge.p1(), point);
        const QLineF toEnd(point, edge.p2());
        if (qAbs(toStart.length() + toEnd.length() - edge.length()) < 0.01)
            return true;
    }
    return false;
}

// The decision needs its own outline, because a corner of its bounding box need not be on the
// shape.
bool meets(E element, const QRectF &box, const QPointF &point)
{
    return elementKind(element) == ElementKind::Decision ? onOutline(decisionOutline(box), point)
                                                         : onBorder(box, point);
}

} // namespace

// The diagram's geometry, where the window draws it and in a larger area:
// the two columns, the links as the machine runs them, nothing overlapping.
class TestStateDiagram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(programFont()); }
    void layout_data();
    void layout();
    void captionsFit();

private:
    // The box size and area that the window's diagram uses.
    static QSizeF windowBoxSize();
};

QSizeF TestStateDiagram::windowBoxSize()
{
    // Declared before the window that is handed it, so it is destroyed after the window.
    ProgramEnding ending;
    StateMachineWindow window(ending);
    return window.diagram()->boxSize();
}

void TestStateDiagram::layout_data()
{
    QTest::addColumn<QSizeF>("area");

    ProgramEnding ending;
    StateMachineWindow window(ending);
    QTest::newRow("in the window") << QSizeF(window.diagram()->size());
    QTest::newRow("larger") << QSizeF(700, 600);
}

void TestStateDiagram::layout()
{
    QFETCH(QSizeF, area);
    const QSizeF boxSize = windowBoxSize();
    const DiagramLayout layout = layoutDiagram(area, boxSize);
    const auto box = [&](E e) { return layout.box(e); };

    // Down the left column, up the right one.
    const QList<E> left{E::Initialization, E::DataReady, E::WriteData, E::EnableRs};
    const QList<E> right{E::EnableOn, E::WaitFewMs, E::RsAndEnableOff};
    for (qsizetype i = 1; i < left.size(); ++i) {
        QCOMPARE(box(left[i]).left(), box(left[0]).left());
        // y grows downwards, so a larger top means lower in the diagram.
        QVERIFY(box(left[i]).top() > box(left[i - 1]).bottom());
    }
    for (qsizetype i = 1; i < right.size(); ++i) {
        QCOMPARE(box(right[i]).left(), box(right[0]).left());
        QVERIFY(box(right[i]).bottom() < box(right[i - 1]).top());
    }
    QVERIFY(box(E::EnableOn).left() > box(E::EnableRs).right());

    // Everything inside the area, no box over another or over a word.
    const QRectF whole(QPointF(0, 0), area);
    for (int i = 0; i < StateElementCount; ++i) {
        QVERIFY2(whole.contains(layout.boxes[i]), qPrintable(elementName(E(i))));
        for (int j = i + 1; j < StateElementCount; ++j)
            QVERIFY(!layout.boxes[i].intersects(layout.boxes[j]));
        for (const DiagramArrow &arrow : layout.arrows)
            QVERIFY(!arrow.labelRect.intersects(layout.boxes[i]));
    }

    // One arrow per link, from the edge of one box to the edge of the next,
    // its head at its end.
    QList<QPair<E, E>> links;
    for (int i = 0; i < StateElementCount; ++i) {
        // The decision has a different successor for each result and so gives two links. An
        // element that ignores the result gives the same pair twice, and the second is dropped.
        for (const bool result : {false, true}) {
            const QPair<E, E> link(E(i), nextElement(E(i), result));
            if (!links.contains(link))
                links << link;
        }
    }
    QCOMPARE(layout.arrows.size(), links.size());
    for (const DiagramArrow &arrow : layout.arrows) {
        const QString name =
            elementName(arrow.from) + QStringLiteral(" to ") + elementName(arrow.to);
        QVERIFY2(links.contains(qMakePair(arrow.from, arrow.to)), qPrintable(name));
        QVERIFY2(meets(arrow.from, box(arrow.from), arrow.path.first()), qPrintable(name));
        QVERIFY2(meets(arrow.to, box(arrow.to), arrow.path.last()), qPrintable(name));
        QCOMPARE(arrow.head.first(), arrow.path.last());
        // The polygon made from labelRect adds its corners to the points checked. For a null
        // rectangle they all fall on (0, 0), which passes because QRectF counts its edges as
        // inside.
        for (const QPointF &point : arrow.path + arrow.head + QPolygonF(arrow.labelRect))
            QVERIFY2(whole.contains(point), qPrintable(name));
    }
}

void TestStateDiagram::captionsFit()
{
    ProgramEnding ending;
    StateMachineWindow window(ending);
    const QSizeF boxSize = window.diagram()->boxSize();
    const QFontMetricsF metrics(window.diagram()->font());
    const DiagramLayout layout = layoutDiagram(window.diagram()->size(), boxSize);
    for (int i = 0; i < StateElementCount; ++i) {
        // The decision loses its height from the width, half at each end, and the other shapes
        // lose 4. A box of 120 by 30 would leave 90 for the decision's caption and 116 for the
        // others.
        const E element = E(i);
        // Inside the decision's pointed ends, too.
        const qreal room = boxSize.width() -
                           (elementKind(element) == ElementKind::Decision ? boxSize.height() : 4);
        QVERIFY2(metrics.horizontalAdvance(elementCaption(element)) <= room,
                 qPrintable(elementName(element)));
        QVERIFY(metrics.height() < boxSize.height());
    }
    for (const DiagramArrow &arrow : layout.arrows) {
        if (!arrow.label.isEmpty())
            QVERIFY(metrics.horizontalAdvance(arrow.label) <= arrow.labelRect.width());
    }
}

QTEST_MAIN(TestStateDiagram)
#include "tst_statediagram.moc"
