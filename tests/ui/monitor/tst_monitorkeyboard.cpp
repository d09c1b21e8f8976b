#include "MonitorFixture.h"

#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

// The monitor group without a mouse: the Tab order through the group, and
// the lamps as one stop that the arrow keys walk.
class TestMonitorKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabWalksTheGroup();
    void arrowsWalkTheLamps_data();
    void arrowsWalkTheLamps();

private:
    std::unique_ptr<MonitorFixture> m;
};

void TestMonitorKeyboard::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestMonitorKeyboard::init()
{
    m = std::make_unique<MonitorFixture>();
    m->setRegisters(0x5A, 0x78, 0x08);
    m->group->refreshRegisters();
    QVERIFY(m->show());
}

void TestMonitorKeyboard::cleanup()
{
    m.reset();
}

void TestMonitorKeyboard::tabWalksTheGroup()
{
    QStringList reached;
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (focus == m->elsewhere)
            break;
        QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
        QVERIFY2(!focus->accessibleName().isEmpty(), qPrintable(focus->objectName()));
        reached << focus->objectName();
    }

    // Row by row like the table, the lamps once, the data bar last.
    const QStringList expected{"dec378",   "Button3",  "hex378",   "Button6",   "b378",
                               "Button10", "dec379",   "Button4",  "hex379",    "Button8",
                               "b379",     "Button11", "dec37a",   "Button1",   "hex37a",
                               "Button9",  "b37a",     "Button12", "AMAdvLed1", "ScrollBar1"};
    QCOMPARE(reached, expected);
    // Passing through the fields wrote each register as it was shown.
    QCOMPARE(m->user.errors, QStringList());
}

void TestMonitorKeyboard::arrowsWalkTheLamps_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("pin");
    QTest::addColumn<QString>("writes");

    // Pin 1 stands at the right end of the upper row, pin 14 below it and a
    // little to the left; the lower row ends at pin 25 on the left.
    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const int space = Qt::Key_Space;
    QTest::newRow("Tab reaches pin 1") << QList<int>{} << 1 << "";
    QTest::newRow("left to pin 2, space flips data bit 0")
        << QList<int>{left, space} << 2 << "W 378 5B";
    QTest::newRow("right at the edge stays") << QList<int>{right} << 1 << "";
    QTest::newRow("down to pin 14") << QList<int>{down} << 14 << "";
    QTest::newRow("down and up again") << QList<int>{down, up} << 1 << "";
    QTest::newRow("home to pin 13") << QList<int>{int(Qt::Key_Home)} << 13 << "";
    QTest::newRow("home, end") << QList<int>{int(Qt::Key_Home), int(Qt::Key_End)} << 1 << "";
    QTest::newRow("pin 13 down to pin 25") << QList<int>{int(Qt::Key_Home), down} << 25 << "";
    QTest::newRow("pin 2 down to pin 15 and up again") << QList<int>{left, down, up} << 2 << "";
    QTest::newRow("pin 25 up to pin 12") << QList<int>{int(Qt::Key_Home), down, up} << 12 << "";
    QTest::newRow("space on the strobe lamp writes nothing") << QList<int>{space} << 1 << "";
    QTest::newRow("space on pin 9 flips bit 7")
        << QList<int>{left, left, left, left, left, left, left, left, space} << 9 << "W 378 DA";
}

void TestMonitorKeyboard::arrowsWalkTheLamps()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, pin);
    QFETCH(QString, writes);

    // From the scroll bar, Shift+Tab comes back to the lamps.
    m->group->scrollBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m->group->scrollBar(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m->group->lamp(1));
    m->rig.log.clear();

    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QCOMPARE(QApplication::focusWidget(), m->group->lamp(pin));
    QCOMPARE(m->rig.log.joined(), writes);
    // The ring stands round the lamp, whatever the style draws.
    auto *ring = m->group->findChild<QFocusFrame *>();
    QVERIFY(ring);
    QVERIFY(ring->isVisible());
    QVERIFY(ring->geometry().contains(m->group->lamp(pin)->geometry()));
    // The lamp keeps the stop: Tab away and back lands on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m->group->lamp(pin));
}

QTEST_MAIN(TestMonitorKeyboard)
#include "tst_monitorkeyboard.moc"
