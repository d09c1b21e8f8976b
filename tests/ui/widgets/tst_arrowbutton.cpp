/*
 * Tests the button's outline as plain geometry, and its colour by handing a button enter and leave
 * events directly, so neither needs a visible window or a real mouse.
 */
#include "ui/widgets/ArrowButton.h"

#include <QEvent>
#include <QTest>

// The arrow button: which way its arrow points, and its hot colour while the
// mouse is over it.
class TestArrowButton : public QObject {
    Q_OBJECT

private slots:
    void arrowShape_data();
    void arrowShape();
    void hotWhileTheMouseIsOver();
};

void TestArrowButton::arrowShape_data()
{
    QTest::addColumn<ArrowButton::Direction>("direction");
    QTest::addColumn<qreal>("tipX");
    QTest::addColumn<qreal>("tailX");

    // The bounds used below run from x = 2 to 2 + 40 = 42, so tip and tail lie on opposite edges.
    QTest::newRow("left") << ArrowButton::Direction::Left << 2.0 << 42.0;
    QTest::newRow("right") << ArrowButton::Direction::Right << 42.0 << 2.0;
}

void TestArrowButton::arrowShape()
{
    QFETCH(ArrowButton::Direction, direction);
    QFETCH(qreal, tipX);
    QFETCH(qreal, tailX);

    const QRectF bounds(2, 3, 40, 18);
    const QPolygonF shape = ArrowButton::arrowShape(bounds, direction);
    QVERIFY(bounds.contains(shape.boundingRect()));
    // The tip is the one point at the middle height on the far end.
    const QPointF tip(tipX, bounds.center().y());
    // This looks for the tip among the polygon's own corners, not merely inside its area.
    QVERIFY(shape.contains(tip));
    // A point 5% of the way from tail to tip must be filled: x = 40 for left, x = 4 for right. An
    // arrow pointing the wrong way would have its tip there.
    QVERIFY(shape.containsPoint(QPointF(tailX + (tipX - tailX) * 0.05, bounds.center().y()),
                                Qt::OddEvenFill));
    QCOMPARE(shape.boundingRect().height(), bounds.height());
}

void TestArrowButton::hotWhileTheMouseIsOver()
{
    ArrowButton button(ArrowButton::Direction::Right);
    const QColor cold = button.arrowColor();
    QVERIFY(cold != QColor(Qt::blue));

    QEnterEvent enter({5, 5}, {5, 5}, {5, 5});
    QCoreApplication::sendEvent(&button, &enter);
    QCOMPARE(button.arrowColor(), QColor(Qt::blue));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(button.arrowColor(), cold);
}

QTEST_MAIN(TestArrowButton)
#include "tst_arrowbutton.moc"
