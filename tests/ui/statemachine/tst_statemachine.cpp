/*
 * Runs the write-cycle machine inside the program's windows and checks the exact sequence of its
 * waits. init() replaces the machine's wait with one that logs the element, the length and the
 * data label to m_waits, then calls m_onWait, where a test can click Start (Button1), click Stop
 * (Button2) or close a window in the middle of an event. Most tests set that hook, click Start,
 * let runUntilStopped() turn the event loop, and compare the log and the window. The fixed seed
 * makes the draws, and so the sequences, repeatable.
 */
#include "LcdRig.h"
#include "lcd/MessageWait.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/statemachine/StateDiagram.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/statemachine/WriteCycleMachine.h"
#include "ui/widgets/PinLamp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

using E = StateElement;

// With this seed the draws begin 0 4 1 2 3 2 1: the first pass finds data
// on its third visit to the decision, the second on its fourth.
constexpr quint32 Seed = 3;

// Makes one string of the log, so that a failed comparison prints the entries as a sequence.
QString joined(const QStringList &entries)
{
    return entries.join(QStringLiteral(" | "));
}

} // namespace

// The write-cycle machine in the running program: the order and length of
// its waits, Stop, Start while it runs, and the program ending under it.
// Every wait is a real message-processing wait of no length, so the tests
// run at full speed while clicks and closes still arrive inside the waits;
// the log notes the length that the wait was given.
class TestStateMachine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void atCreation();
    void onePass();
    void stopDuringDecision_data();
    void stopDuringDecision();
    void stopDuringStep_data();
    void stopDuringStep();
    void fastPaceOutlastsAStop();
    void startWhileRunning_data();
    void startWhileRunning();
    void endingStopsTheRun_data();
    void endingStopsTheRun();
    void closingTheWindowLeavesItRunning();
    void stopAfterCloseAndShow_data();
    void stopAfterCloseAndShow();

private:
    StateMachineWindow *window() const { return m_windows.stateMachine.get(); }
    WriteCycleMachine *machine() const { return window()->machine(); }
    void click(const char *name) const
    {
        window()->findChild<QPushButton *>(QLatin1String(name))->click();
    }
    // Lets the posted moves arrive until the machine has stopped.
    void runUntilStopped();
    // Stops the machine inside its `visit`-th wait on `element`.
    void stopAt(E element, int visit = 1);

    std::unique_ptr<LcdRig> m_rig;
    ProgramWindows m_windows;
    // One entry per wait: element name, milliseconds and, if the label is not empty, its text.
    QStringList m_waits;
    // Called inside each wait, after it is logged. visit starts at 1 and counts the element's
    // waits, not its events, so an element that waits twice in one event gets 1 and then 2.
    std::function<void(E element, int visit)> m_onWait;
};

void TestStateMachine::init()
{
    m_rig = std::make_unique<LcdRig>();
    m_windows = createProgramWindows(m_rig->link);
    // Drops whatever building the windows put in the log, so that a test sees its own entries
    // alone.
    m_rig->log.clear();
    m_waits.clear();
    // The last test's hook may refer to that test's local variables, so it must not survive into
    // this one.
    m_onWait = nullptr;
    machine()->seedDraw(Seed);
    machine()->setWait([this](MessageWait &rit) {
        const E element = machine()->state();
        QString entry = elementName(element) + QLatin1Char(' ') + QString::number(rit.Duration);
        // The label is read as the wait begins, so an entry shows the outcome of an earlier
        // decision, not of the one now waiting.
        if (!window()->dataLabel()->text().isEmpty())
            entry += QLatin1Char(' ') + window()->dataLabel()->text();
        // Logged before the hook is called, because the visit number is found by counting the
        // element's entries, this one included. Clearing m_waits therefore starts the numbering
        // again.
        m_waits << entry;
        if (m_onWait)
            m_onWait(element, int(m_waits.filter(elementName(element) + QLatin1Char(' ')).size()));
        // Built on the rig's ending, and its result is handed back to the machine, so a close that
        // arrives in the hook can still cut the event short.
        MessageWait atOnce(0, m_rig->link.ending());
        return atOnce.Wait();
    });
}

void TestStateMachine::cleanup()
{
    delete m_windows.main;
    // Lets go of the state machine window too, before the rig whose link the windows were built
    // on.
    m_windows = {};
    m_rig.reset();
}

// Polls until the machine is inactive, then handles events once more to show that no move was
// still queued. A failed check returns from this helper alone; the calling test goes on to its own
// comparisons.
void TestStateMachine::runUntilStopped()
{
    QTRY_VERIFY(!machine()->isActive());
    // Nothing is left to arrive.
    const QStringList waits = m_waits;
    const E state = machine()->state();
    QCoreApplication::processEvents();
    QCOMPARE(m_waits, waits);
    QCOMPARE(machine()->state(), state);
}

// Call before Start: it replaces the hook and acts later, during the run. The lambda copies its
// arguments because it outlives this call.
void TestStateMachine::stopAt(E element, int visit)
{
    m_onWait = [this, element, visit](E at, int n) {
        if (at == element && n == visit)
            click("Button2");
    };
}

void TestStateMachine::atCreation()
{
    // The window has not been shown, so isVisible() would be false here; isVisibleTo() asks
    // whether the diagram would appear with it.
    QVERIFY(window()->diagram()->isVisibleTo(window()));
    QCOMPARE(window()->diagram()->active(), E::Initialization);
    QVERIFY(!machine()->isActive());
    QVERIFY(!window()->dataLamp()->isLedOn());
    QCOMPARE(window()->dataLamp()->currentColor(), QColor(0x80, 0x00, 0x80));
    QCOMPARE(window()->dataLamp()->colorOn(), QColor(0x00, 0xff, 0x00));
    QCOMPARE(window()->dataLamp()->ledType(), PinLamp::LedType::RectangleHorizontal);
    QVERIFY(window()->dataLabel()->text().isEmpty());

    // While inactive, setting the state runs nothing.
    machine()->setState(E::DataReady);
    // Gives a posted move the chance to arrive; without this the empty log below would prove
    // nothing.
    QCoreApplication::processEvents();
    QCOMPARE(window()->diagram()->active(), E::DataReady);
    QVERIFY(m_waits.isEmpty());
    QVERIFY(window()->dataLabel()->text().isEmpty());
    QVERIFY(!machine()->isActive());
}

void TestStateMachine::onePass()
{
    m_windows.main->show();
    stopAt(E::RsAndEnableOff);
    click("Button1");
    runUntilStopped();

    // The start state waits twice. The draws 0, 4 and 1 then make three decision visits, with data
    // on the third; the first entry has no label because no outcome has been shown yet. Finding
    // data drops the pace from 500 to 250 for three steps, and the wait step, which waits twice,
    // brings back 500. That makes 2 + 3 + 3 + 2 + 1 = 11 waits.
    QCOMPARE(joined(m_waits), joined({
                                  "StateStart1 500",
                                  "StateStart1 500",
                                  "StateBoolean1 500",
                                  "StateBoolean1 500 Waiting Data",
                                  "StateBoolean1 500 Waiting Data",
                                  "StateTransition1 250 Data available",
                                  "StateTransition2 250 Data available",
                                  "StateTransition3 250 Data available",
                                  "StateTransition4 500 Data available",
                                  "StateTransition4 500 Data available",
                                  "StateTransition5 500 Data available",
                              }));
    QCOMPARE(window()->diagram()->active(), E::RsAndEnableOff);
    QVERIFY(window()->dataLamp()->isLedOn());
    // The monitor ran all along; nothing was written to the port.
    QCOMPARE(m_rig->log.joined(), QString());
}

void TestStateMachine::stopDuringDecision_data()
{
    QTest::addColumn<int>("visit");
    QTest::addColumn<E>("highlight");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("lit");

    QTest::newRow("no data: the decision again, not run")
        << 2 << E::DataReady << "Waiting Data" << false;
    QTest::newRow("data: the first step, not run") << 3 << E::WriteData << "Data available" << true;
}

// Stop lets the decision finish: its outcome is shown and the highlight moves on, but the element
// highlighted next does not run.
void TestStateMachine::stopDuringDecision()
{
    QFETCH(int, visit);
    QFETCH(E, highlight);
    QFETCH(QString, label);
    QFETCH(bool, lit);

    stopAt(E::DataReady, visit);
    click("Button1");
    runUntilStopped();

    // Two waits of the start state and one for each visit: 4 when stopped on the second visit, 5
    // on the third.
    QCOMPARE(m_waits.size(), 2 + visit);
    QVERIFY(m_waits.last().startsWith(QStringLiteral("StateBoolean1 ")));
    QCOMPARE(window()->diagram()->active(), highlight);
    QCOMPARE(window()->dataLabel()->text(), label);
    QCOMPARE(window()->dataLamp()->isLedOn(), lit);
}

void TestStateMachine::stopDuringStep_data()
{
    QTest::addColumn<E>("element");
    QTest::addColumn<int>("visit");
    QTest::addColumn<int>("waits");

    // Stopped in its first wait, the start state still makes its second, hence 2. The first step
    // comes after 2 + 3 waits and is the 6th; the wait step's second wait is the 10th.
    QTest::newRow("start state, first wait") << E::Initialization << 1 << 2;
    QTest::newRow("first step") << E::WriteData << 1 << 6;
    QTest::newRow("wait step, second wait") << E::WaitFewMs << 2 << 10;
}

void TestStateMachine::stopDuringStep()
{
    QFETCH(E, element);
    QFETCH(int, visit);
    QFETCH(int, waits);

    stopAt(element, visit);
    click("Button1");
    runUntilStopped();

    // The element's event ran to its end, and no further one ran.
    QCOMPARE(m_waits.size(), waits);
    // Unlike the decision, a stopped step keeps the highlight.
    QCOMPARE(window()->diagram()->active(), element);
}

void TestStateMachine::fastPaceOutlastsAStop()
{
    stopAt(E::EnableRs);
    click("Button1");
    runUntilStopped();
    QCOMPARE(machine()->ritDuration(), WriteCycleMachine::FastMs);

    // Also resets the visit count, so the stop below falls on the new run's first decision.
    m_waits.clear();
    stopAt(E::DataReady);
    click("Button1");
    runUntilStopped();
    // The old label stays through the restart, since it changes only when a decision shows its
    // outcome. The next draw is 2, which is no data.
    QCOMPARE(joined(m_waits),
             joined({"StateStart1 250 Data available", "StateStart1 250 Data available",
                     "StateBoolean1 250 Data available"}));
    // That visit found no data; the pace stays until the wait step.
    QCOMPARE(machine()->ritDuration(), WriteCycleMachine::FastMs);
}

void TestStateMachine::startWhileRunning_data()
{
    QTest::addColumn<E>("element");
    QTest::addColumn<int>("visit");
    QTest::addColumn<QStringList>("waits");

    // The old pass's event gives up in the wait that Start came in; the new
    // pass runs alone until it is stopped at its fifth step.
    const QStringList passTail{
        "StateTransition1 250 Data available", "StateTransition2 250 Data available",
        "StateTransition3 250 Data available", "StateTransition4 500 Data available",
        "StateTransition4 500 Data available", "StateTransition5 500 Data available"};

    // The first pass has used 0, 4 and 1, so the new one draws 2, 3, 2 and 1 and finds data on its
    // fourth visit. It begins at 250 because the old pass had not reached the wait step.
    QTest::newRow("in a step") << E::EnableRs << 1
                               << QStringList{"StateStart1 500",
                                              "StateStart1 500",
                                              "StateBoolean1 500",
                                              "StateBoolean1 500 Waiting Data",
                                              "StateBoolean1 500 Waiting Data",
                                              "StateTransition1 250 Data available",
                                              "StateTransition2 250 Data available",
                                              "StateStart1 250 Data available",
                                              "StateStart1 250 Data available",
                                              "StateBoolean1 250 Data available",
                                              "StateBoolean1 250 Waiting Data",
                                              "StateBoolean1 250 Waiting Data",
                                              "StateBoolean1 250 Waiting Data"} +
                                      passTail;
    // The old visit's draw (4) is spent; the new pass draws the 1 and finds
    // data at once, which the old visit must not overwrite.
    QTest::newRow("in the decision, before its outcome shows")
        << E::DataReady << 2
        << QStringList{"StateStart1 500",
                       "StateStart1 500",
                       "StateBoolean1 500",
                       "StateBoolean1 500 Waiting Data",
                       "StateStart1 500 Waiting Data",
                       "StateStart1 500 Waiting Data",
                       "StateBoolean1 500 Waiting Data"} +
               passTail;
}

void TestStateMachine::startWhileRunning()
{
    QFETCH(E, element);
    QFETCH(int, visit);
    QFETCH(QStringList, waits);

    bool restarted = false;
    m_onWait = [&](E at, int n) {
        if (!restarted && at == element && n == visit) {
            // Set before the click, so that any wait reached from inside the click already counts
            // as part of the new pass.
            restarted = true;
            click("Button1");
        } else if (restarted && at == E::RsAndEnableOff) {
            click("Button2");
        }
    };
    click("Button1");
    runUntilStopped();

    QCOMPARE(joined(m_waits), joined(waits));
    QCOMPARE(window()->diagram()->active(), E::RsAndEnableOff);
}

void TestStateMachine::endingStopsTheRun_data()
{
    QTest::addColumn<E>("element");
    QTest::addColumn<int>("visit");
    QTest::addColumn<int>("waits");
    QTest::addColumn<QString>("label");

    // Ending differs from Stop: the event gives up in the wait it is in. The start state therefore
    // logs 1 wait here where Stop logs 2, and the decision ends after 2 + 1 waits with its label
    // still empty. The wait step's first wait is the 9th, after 2 + 3 + 3.
    QTest::newRow("start state, first of its two waits") << E::Initialization << 1 << 1 << "";
    QTest::newRow("decision: no outcome shown") << E::DataReady << 1 << 3 << "";
    QTest::newRow("wait step, first of its two waits")
        << E::WaitFewMs << 1 << 9 << "Data available";
}

void TestStateMachine::endingStopsTheRun()
{
    QFETCH(E, element);
    QFETCH(int, visit);
    QFETCH(int, waits);
    QFETCH(QString, label);

    m_windows.main->show();
    m_onWait = [this, element, visit](E at, int n) {
        if (at == element && n == visit)
            m_windows.main->close();
    };
    click("Button1");
    runUntilStopped();

    QVERIFY(m_rig->link.ending().raised());
    QCOMPARE(m_waits.size(), waits);
    QCOMPARE(window()->diagram()->active(), element);
    QCOMPARE(window()->dataLabel()->text(), label);
}

void TestStateMachine::closingTheWindowLeavesItRunning()
{
    window()->showAndRaise();
    m_onWait = [this](E at, int) {
        // The write step waits once per pass, so the window is closed once. The later Stop goes to
        // a button in a hidden window, which click() still presses.
        if (at == E::WriteData)
            window()->close();
        else if (at == E::RsAndEnableOff)
            click("Button2");
    };
    click("Button1");
    runUntilStopped();

    QVERIFY(!window()->isVisible());
    // The same 11 waits as in onePass(), so closing the window neither cut the run short nor
    // restarted it.
    QCOMPARE(m_waits.size(), 11);
    QCOMPARE(window()->diagram()->active(), E::RsAndEnableOff);
}

void TestStateMachine::stopAfterCloseAndShow_data()
{
    QTest::addColumn<QString>("press");

    QTest::newRow("Stop clicked") << "click";
    QTest::newRow("Alt+T") << "alt+t";
    QTest::newRow("Tab to Stop, Space") << "tab space";
}

// As a user does it, through the window system: Start, the close box, the
// menu, Stop. The machine runs by itself meanwhile, its waits real ones.
void TestStateMachine::stopAfterCloseAndShow()
{
    QFETCH(QString, press);

    m_windows.main->show();
    window()->showAndRaise();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    // Sends the click to the native window at the button's position, so Qt has to find the button
    // itself, as with a real mouse. Calling click() on the button would skip that.
    const auto clickAt = [this](const char *name) {
        auto *button = window()->findChild<QPushButton *>(QLatin1String(name));
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window(), button->rect().center()));
    };
    clickAt("Button1");
    QTRY_VERIFY(m_waits.size() > 3);

    window()->windowHandle()->close();
    QVERIFY(window()->isHidden());
    const qsizetype closedAt = m_waits.size();
    // More waits after the close show that the machine is still moving, not merely marked active.
    QTRY_VERIFY(m_waits.size() > closedAt + 3);
    QVERIFY(machine()->isActive());

    m_windows.main->menu()->action(MenuTree::Command::ShowStateMachine)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    if (press == QLatin1String("click")) {
        clickAt("Button2");
    } else if (press == QLatin1String("alt+t")) {
        QTest::keyClick(window(), Qt::Key_T, Qt::AltModifier);
    } else {
        // Fixes where the focus starts, so that a single Tab has to land on Stop whatever had the
        // focus when the window was shown again.
        window()->findChild<QPushButton *>(QStringLiteral("Button1"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    runUntilStopped();
    const qsizetype stoppedAt = m_waits.size();
    // Keeps the event loop running a little longer; a wait logged in that time would mean that the
    // run had outlived Stop.
    QTest::qWait(20);
    QCOMPARE(m_waits.size(), stoppedAt);
}

QTEST_MAIN(TestStateMachine)
#include "tst_statemachine.moc"
