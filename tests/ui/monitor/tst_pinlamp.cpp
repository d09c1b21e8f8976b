/*
 * Checks a small lamp widget for its size, its repaints, its colour and its clicks. Each test
 * builds its own lamp; the repaint test counts the paint events of a shown lamp, and the colour
 * test renders one to a picture and reads a pixel.
 */
#include "PaintCounter.h"
#include "ui/widgets/PinLamp.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// grab() renders the widget even when it is not shown, so the colour test needs no window.
QColor centreColour(PinLamp &lamp)
{
    return lamp.grab().toImage().pixelColor(PinLamp::Size / 2, PinLamp::Size / 2);
}

} // namespace

class TestPinLamp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizeIsForced();
    void repaintsOnlyOnChange();
    void paintsTheColourOfItsState_data();
    void paintsTheColourOfItsState();
    void clickLeavesStateAlone();
};

void TestPinLamp::sizeIsForced()
{
    PinLamp lamp;
    lamp.resize(40, 30);
    QCOMPARE(lamp.size(), QSize(13, 13));
}

void TestPinLamp::repaintsOnlyOnChange()
{
    QWidget window;
    auto *lamp = new PinLamp(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    counter.watch(lamp);

    lamp->setLedOn(false);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count(), 0);

    lamp->setLedOn(true);
    // The repaint may arrive later through the event loop, so this count is waited for; the
    // unchanged cases run the loop once to let a needless repaint show up.
    QTRY_COMPARE(counter.count(), 1);

    lamp->setLedOn(true);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count(), 1);
}

void TestPinLamp::paintsTheColourOfItsState_data()
{
    QTest::addColumn<PinLamp::LedType>("type");
    QTest::addColumn<bool>("on");

    QTest::newRow("round, on") << PinLamp::LedType::Round << true;
    QTest::newRow("round, off") << PinLamp::LedType::Round << false;
    QTest::newRow("bar, on") << PinLamp::LedType::RectangleHorizontal << true;
    QTest::newRow("bar, off") << PinLamp::LedType::RectangleHorizontal << false;
}

void TestPinLamp::paintsTheColourOfItsState()
{
    QFETCH(PinLamp::LedType, type);
    QFETCH(bool, on);

    // The monitor's pair: red for a high pin, lime for a low one.
    PinLamp lamp;
    lamp.setColorOn(Qt::red);
    lamp.setColorOff(QColor(0x00, 0xff, 0x00));
    lamp.setLedType(type);
    lamp.setLedOn(on);

    const QColor centre = centreColour(lamp);
    // The pure colour is not required: the wanted channel must be more than twice the other.
    if (on)
        QVERIFY2(centre.red() > 2 * centre.green(), qPrintable(centre.name()));
    else
        QVERIFY2(centre.green() > 2 * centre.red(), qPrintable(centre.name()));
}

void TestPinLamp::clickLeavesStateAlone()
{
    PinLamp lamp;
    QSignalSpy clicked(&lamp, &PinLamp::clicked);

    QTest::mouseClick(&lamp, Qt::LeftButton);
    QTest::mouseClick(&lamp, Qt::RightButton);

    // The right click does not count, and the left one does not switch the lamp by itself.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!lamp.isLedOn());
}

QTEST_MAIN(TestPinLamp)
#include "tst_pinlamp.moc"
