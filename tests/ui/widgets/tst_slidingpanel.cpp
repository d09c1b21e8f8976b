#include "ui/widgets/SlidingPanel.h"

#include <QEvent>
#include <QTest>

#include <functional>

// The sliding panel: its steps, where each move ends, and a move that turns
// back or has nowhere to go.
class TestSlidingPanel : public QObject {
    Q_OBJECT

private slots:
    void nextRaise_data();
    void nextRaise();
    void moves_data();
    void moves();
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
            heights << m_panel->raisedBy();
            if (onMove)
                onMove(m_panel->raisedBy());
        }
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
    panel->setDesignGeometry({0, 1, 167, 79});
    // A hidden panel gets no move events.
    parent.show();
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
    if (heights.isEmpty())
        QVERIFY(!panel->isMoving());
    QTRY_VERIFY(!panel->isMoving());

    QCOMPARE(watcher.heights, heights);
    const int end = heights.isEmpty() ? (startUp ? 100 : 0) : heights.constLast();
    QCOMPARE(panel->pos(), QPoint(0, 1 - end));
}

QTEST_MAIN(TestSlidingPanel)
#include "tst_slidingpanel.moc"
