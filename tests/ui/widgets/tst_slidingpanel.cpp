/*
 * Drives a panel that slides up off the controls it covers and back down, and checks where each
 * step lands. An event filter notes the height at each move event and can call back into the panel
 * in mid-slide, which is how a turn on the way up is provoked. Slides go on while the event loop
 * runs, so the tests wait on isMoving() before they compare end positions. The focus test is one
 * continuous story: each stage starts from the focus and position the stage before it left, so its
 * steps cannot be reordered.
 */
#include "ui/widgets/SlidingPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// The sliding panel: its steps, where each move ends, a move that turns back
// or has nowhere to go, and the keyboard: its keys and who takes the focus.
class TestSlidingPanel : public QObject {
    Q_OBJECT

private slots:
    void nextRaise_data();
    void nextRaise();
    void moves_data();
    void moves();
    void keysClick_data();
    void keysClick();
    void focusFollowsTheCover();
};

namespace {

// Records the panel's height above its place at every move, and lets a test
// act at a given height.
class MoveWatcher : public QObject {
public:
    explicit MoveWatcher(SlidingPanel *panel)
        : m_panel(panel)
    {
        panel->installEventFilter(this);
    }

    QList<int> heights;
    std::function<void(int)> onMove;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            // Noted before the callback runs, so the height at which a test turns the panel back
            // is in the list ahead of those that follow.
            heights << m_panel->raisedBy();
            if (onMove)
                onMove(m_panel->raisedBy());
        }
        // false lets the panel handle the event as usual; true would swallow it.
        return false;
    }

private:
    SlidingPanel *m_panel;
};

} // namespace

void TestSlidingPanel::nextRaise_data()
{
    QTest::addColumn<int>("raisedBy");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("next");

    QTest::newRow("first step up") << 0 << 100 << 10 << 10;
    QTest::newRow("first step down") << 100 << 0 << 10 << 90;
    // A full step would give 105, but a move stops at its target. In the same way 4 going down
    // gives 0, not -6.
    QTest::newRow("a short last step up") << 95 << 100 << 10 << 100;
    QTest::newRow("a short last step down") << 4 << 0 << 10 << 0;
    QTest::newRow("already there") << 100 << 100 << 10 << 100;
}

void TestSlidingPanel::nextRaise()
{
    QFETCH(int, raisedBy);
    QFETCH(int, target);
    QFETCH(int, step);
    QFETCH(int, next);
    QCOMPARE(SlidingPanel::nextRaise(raisedBy, target, step), next);
}

void TestSlidingPanel::moves_data()
{
    QTest::addColumn<bool>("startUp");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("turnBackAt"); // height at which UndoMove follows; -1: never
    QTest::addColumn<QList<int>>("heights");

    QTest::newRow("DoMove slides up 100 in tens")
        << false << "DoMove" << -1 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    QTest::newRow("UndoMove slides back down")
        << true << "UndoMove" << -1 << QList<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
    // UndoMove is called from within the move event for 30, so 30 appears once and the next height
    // is 20, not 40.
    QTest::newRow("UndoMove on the way up turns back")
        << false << "DoMove" << 30 << QList<int>{10, 20, 30, 20, 10, 0};
    QTest::newRow("DoMove when up ends at once") << true << "DoMove" << -1 << QList<int>{};
    QTest::newRow("UndoMove when down ends at once") << false << "UndoMove" << -1 << QList<int>{};
}

void TestSlidingPanel::moves()
{
    QFETCH(bool, startUp);
    QFETCH(QString, move);
    QFETCH(int, turnBackAt);
    QFETCH(QList<int>, heights);

    QWidget parent;
    auto *panel = new SlidingPanel(&parent);
    // At rest the top edge is at y = 1, so a panel raised by 100 sits at y = -99.
    panel->setDesignGeometry({0, 1, 167, 79});
    // A hidden panel gets no move events.
    parent.show();
    // This slide ends before the watcher exists, so its heights stay out of the list.
    if (startUp) {
        panel->DoMove();
        QTRY_VERIFY(!panel->isMoving());
    }
    MoveWatcher watcher(panel);
    watcher.onMove = [&](int height) {
        if (height == turnBackAt)
            panel->UndoMove();
    };

    if (move == QLatin1String("DoMove"))
        panel->DoMove();
    else
        panel->UndoMove();
    // With nowhere to go the panel must not even start. This is asked before the event loop can
    // run, as the wait below would hide a short move.
    if (heights.isEmpty())
        QVERIFY(!panel->isMoving());
    QTRY_VERIFY(!panel->isMoving());

    QCOMPARE(watcher.heights, heights);
    // An empty list has no last height; the end is then where the panel started.
    const int end = heights.isEmpty() ? (startUp ? 100 : 0) : heights.constLast();
    QCOMPARE(panel->pos(), QPoint(0, 1 - end));
}

void TestSlidingPanel::keysClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");

    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("space") << int(Qt::Key_Space) << none << false << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << none << false << 1;
    // Qt marks keypad keys with KeypadModifier, so this row fails if a key counts only with no
    // modifier at all.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << false << 1;
    QTest::newRow("held down: one click only") << int(Qt::Key_Space) << none << true << 0;
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << none << false << 0;
}

void TestSlidingPanel::keysClick()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);

    SlidingPanel panel;
    QSignalSpy clicked(&panel, &SlidingPanel::clicked);
    // Built by hand because QTest::keyClick has no parameter for auto-repeat. No release follows,
    // so the click has to come with the press.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&panel, &press);
    QCOMPARE(clicked.count(), clicks);
}

void TestSlidingPanel::focusFollowsTheCover()
{
    QWidget window;
    // Qt's tab order follows creation: elsewhere, box, button, panel. Tab from elsewhere reaches
    // the panel only if both controls between them refuse the focus.
    auto *elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 100, 100, 20);
    auto *box = new QCheckBox(QStringLiteral("box"), &window);
    box->setGeometry(10, 10, 60, 20);
    auto *button = new QPushButton(QStringLiteral("button"), &window);
    button->setGeometry(10, 40, 60, 20);
    auto *panel = new SlidingPanel(&window);
    panel->setDesignGeometry({0, 0, 100, 80});
    // Read before the panel takes the controls over, as that sets them to NoFocus and this policy
    // must come back later.
    const Qt::FocusPolicy boxPolicy = box->focusPolicy();
    panel->setCoveredWidgets({box, button});
    connect(panel, &SlidingPanel::clicked, panel, &SlidingPanel::DoMove);
    window.show();
    // Only an active window has a focus widget, so each focus check below depends on this.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Down, the panel is the one stop: what it covers takes no focus.
    QCOMPARE(panel->focusPolicy(), Qt::TabFocus);
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    elsewhere->setFocus();
    QTest::keyClick(elsewhere, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel);
    auto *marker = panel->findChild<QWidget *>(QStringLiteral("focusMarker"));
    QVERIFY(marker && marker->isVisible());
    QCOMPARE(marker->geometry(), panel->rect());

    // Opened from the keyboard, it hands the focus to the first control.
    QTest::keyClick(panel, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->focusPolicy(), boxPolicy);
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    QVERIFY(!marker->isVisible());
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);

    // Going down, it takes the focus back from what it covers again.
    panel->UndoMove();
    // The button had the focus, and the panel takes it as the slide begins, not when it ends.
    QCOMPARE(QApplication::focusWidget(), panel);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QTRY_VERIFY(!panel->isMoving());

    // A click leaves the focus where the user had it.
    elsewhere->setFocus();
    // (50, 70) is inside the 100 by 80 panel and below the button, which ends at y = 60.
    QTest::mouseClick(panel, Qt::LeftButton, {}, {50, 70});
    // Shows that the click arrived; the focus check after it would pass without any click.
    QVERIFY(panel->isMoving());
    QCOMPARE(QApplication::focusWidget(), elsewhere);
    panel->UndoMove();
    QCOMPARE(QApplication::focusWidget(), elsewhere);
}

QTEST_MAIN(TestSlidingPanel)
#include "tst_slidingpanel.moc"
