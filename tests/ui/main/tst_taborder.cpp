/*
 * Drives program windows by simulated key presses alone and checks where the focus goes. The first
 * test opens a window in the state its data row asks for, lets walkTabs press Tab until the focus
 * is back where it began, and compares the names collected with those that must and must not turn
 * up. The second test runs the custom characters demonstrations from the keyboard by putting its
 * own wait in place of the real one. Both work on windows rebuilt for each data row on a simulated
 * module.
 */
#include "FindControl.h"
#include "SimulatedModuleRig.h"
#include "lcd/ChangeNotice.h"
#include "lcd/MessageWait.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/ShiftPanel.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/widgets/ProgramFont.h"
#include "ui/widgets/SlidingPanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// One round of Tab through a window, from where its focus first lands.
struct TabWalk {
    QStringList reached;
    // Focused while the user could not see them: hidden, clipped away or
    // lying under another control.
    QStringList unseen;
};

// Hit-tests the centre of the control in window coordinates. Only the centre is probed, so a
// control with just its edges covered still counts as seen.
bool seenByUser(const QWidget *window, const QWidget *focus)
{
    if (!focus->isVisible())
        return false;
    const QPoint centre = focus->mapTo(window, focus->rect().center());
    const QWidget *top = window->childAt(centre);
    // The hit may be a child of the focused control, such as the viewport inside a text box, so
    // descendants count too. A null hit means that no child of the window lies at that point, for
    // example because the control is scrolled outside it.
    return top && (top == focus || focus->isAncestorOf(top));
}

// Starting on A in a window with A, B and C, this records A, B, C and stops when Tab from C lands
// on A again. The result stays empty if no control in the window takes the focus, and every
// expected name is then reported as not reached.
TabWalk walkTabs(QWidget *window)
{
    TabWalk walk;
    QWidget *first = QApplication::focusWidget();
    // A window can open with nothing focused, or the focus can still belong to another window; one
    // Tab sent to the window itself then picks the starting control.
    if (!first || first->window() != window) {
        QTest::keyClick(window, Qt::Key_Tab);
        first = QApplication::focusWidget();
    }
    if (!first || first->window() != window)
        return walk;
    // The limit ends the walk when the focus settles into a circle that leaves out the first
    // control, which would otherwise loop for ever.
    for (int step = 0; step < 300; ++step) {
        QWidget *focus = QApplication::focusWidget();
        walk.reached << focus->objectName();
        if (!seenByUser(window, focus))
            walk.unseen << focus->objectName();
        // The key goes to the focused control, as it would from a real keyboard, so a text box
        // that keeps Tab for itself holds the focus and the controls after it go missing from the
        // walk.
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    return walk;
}

} // namespace

// Every window without a mouse: Tab reaches every action and never a control
// that the user cannot see.
class TestTabOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabReachesEveryAction_data();
    void tabReachesEveryAction();
    void demoCoversFromTheKeyboard_data();
    void demoCoversFromTheKeyboard();

private:
    QWidget *window(const QString &name) const;

    std::unique_ptr<SimulatedModuleRig> m_module;
    ProgramWindows m_windows;
};

void TestTabOrder::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestTabOrder::init()
{
    // Qt Test calls this before each data row. The module has to exist first because the windows
    // are built on its link and board.
    m_module = std::make_unique<SimulatedModuleRig>();
    m_windows = createProgramWindows(m_module->link, &m_module->io.board());
}

void TestTabOrder::cleanup()
{
    // The main window is held by a plain pointer and needs its own delete; the assignment after it
    // releases the windows held by smart pointers and clears the stale ones. The module goes last,
    // since the windows were built on it.
    delete m_windows.main;
    m_windows = {};
    m_module.reset();
}

QWidget *TestTabOrder::window(const QString &name) const
{
    if (name == QLatin1String("main"))
        return m_windows.main;
    if (name == QLatin1String("help"))
        return m_windows.help.get();
    if (name == QLatin1String("about"))
        return m_windows.about.get();
    if (name == QLatin1String("schematic"))
        return m_windows.connection.get();
    if (name == QLatin1String("state machine"))
        return m_windows.stateMachine.get();
    if (name == QLatin1String("virtual LCD"))
        return m_windows.virtualLcd;
    if (name == QLatin1String("custom characters"))
        return m_windows.custom.get();
    // Ends the whole run, so a misspelt name in a data row cannot come back as a null window.
    qFatal("no window %s", qPrintable(name));
}

void TestTabOrder::tabReachesEveryAction_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("reached");
    QTest::addColumn<QStringList>("notReached");

    const QStringList underTheShiftCover{"CheckBox1",       "shpos",     "left_shift_but",
                                         "right_shift_but", "CheckBox2", "BitBtn1"};
    QStringList mainActions{"clear", "home",         "instruction", "data",
                            "stop",  "init_display", "Keyboard1",   "Button7",
                            "Edit2", "loop",         "ScrollBar1",  "ritardo"};
    for (const char *field :
         {"dec378", "hex378", "b378", "dec379", "hex379", "b379", "dec37a", "hex37a", "b37a"})
        mainActions << QLatin1String(field);
    // Adds nine names, Button1 to Button12 without 2, 5 and 7; Button7 is already in the list
    // above.
    for (int button = 1; button <= 12; ++button) {
        if (button != 2 && button != 5 && button != 7)
            mainActions << QStringLiteral("Button%1").arg(button);
    }

    // The two main window rows mirror each other: closed, the cover takes the focus and the
    // controls beneath it do not; open, the cover drops out and they come in.
    QTest::newRow("main window, shift cover closed")
        << "main"
        << "" << mainActions + QStringList{"antMovablePanel1"} << underTheShiftCover;
    QTest::newRow("main window, shift cover open")
        << "main"
        << "open the shift cover" << mainActions + underTheShiftCover
        << QStringList{"antMovablePanel1"};
    QTest::newRow("help") << "help"
                          << "" << QStringList{"RTFLabel1", "HyperlinkLabel1", "HyperlinkLabel2"}
                          << QStringList{};
    QTest::newRow("about") << "about"
                           << "" << QStringList{"HyperlinkLabel3", "HyperlinkLabel2"}
                           << QStringList{};
    QTest::newRow("schematic, parallel port")
        << "schematic"
        << "" << QStringList{"Memo1", "WiringButton", "BitBtn1"} << QStringList{"BridgeMemo"};
    QTest::newRow("schematic, serial bridge")
        << "schematic"
        << "turn to the bridge" << QStringList{"BridgeMemo", "WiringButton", "BitBtn1"}
        << QStringList{"Memo1"};
    QTest::newRow("state machine") << "state machine"
                                   << "" << QStringList{"Button1", "Button2"} << QStringList{"led"};
    QTest::newRow("virtual LCD") << "virtual LCD"
                                 << ""
                                 << QStringList{"lcdPanel", "oscillator", "characterRom",
                                                "moduleColour"}
                                 << QStringList{};
    // The rest of that window has tests of its own.
    QTest::newRow("custom characters, demo covers")
        << "custom characters"
        << "" << QStringList{"mov", "mov2"} << QStringList{"BitBtn9", "BitBtn10"};
}

void TestTabOrder::tabReachesEveryAction()
{
    QFETCH(QString, window);
    QFETCH(QString, before);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, notReached);

    // The fetched column is also called window and hides the method, hence the explicit this.
    QWidget *shown = this->window(window);
    // The monitor's refresh would rewrite its fields as the focus passes.
    QObject::disconnect(&m_module->link.changes(), &ChangeNotice::changed, nullptr, nullptr);
    shown->show();
    // The application reports a focus widget only for an active window, so the walk cannot start
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(shown));
    if (before == QLatin1String("open the shift cover")) {
        ShiftPanel *shift = m_windows.main->findChild<ShiftPanel *>();
        shift->openCover();
        // The cover slides, and seenByUser depends on where it lies at the moment of each step, so
        // the walk waits until it rests.
        QTRY_VERIFY(!shift->cover()->isMoving());
    } else if (before == QLatin1String("turn to the bridge")) {
        clickControl(shown, "WiringButton");
    }

    const TabWalk walk = walkTabs(shown);
    QVERIFY2(walk.unseen.isEmpty(), qPrintable(walk.unseen.join(QLatin1String(", "))));
    // Only membership is checked: the order of the stops is free, and further controls may be
    // reached without failing the row.
    for (const QString &name : std::as_const(reached))
        QVERIFY2(walk.reached.contains(name), qPrintable(name + QLatin1String(" not reached")));
    for (const QString &name : std::as_const(notReached))
        QVERIFY2(!walk.reached.contains(name), qPrintable(name + QLatin1String(" reached")));
    // Tab left every text box without typing into it.
    for (const QPlainTextEdit *text : shown->findChildren<QPlainTextEdit *>())
        QVERIFY2(!text->toPlainText().contains(QLatin1Char('\t')), qPrintable(text->objectName()));
}

void TestTabOrder::demoCoversFromTheKeyboard_data()
{
    QTest::addColumn<QString>("cover");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stop");

    // The key is cast to int because the streamed type has to match the type declared for the
    // column.
    QTest::newRow("Demo 1, Space") << "mov" << int(Qt::Key_Space) << "BitBtn9";
    QTest::newRow("Demo 2, Enter") << "mov2" << int(Qt::Key_Return) << "BitBtn10";
}

// The key starts the demonstration; the focus goes on to the Stop that the
// cover uncovers, Space there stops it, and the focus comes back.
void TestTabOrder::demoCoversFromTheKeyboard()
{
    QFETCH(QString, cover);
    QFETCH(int, key);
    QFETCH(QString, stop);

    CustomCharactersWindow *custom = m_windows.custom.get();
    auto *panel = findControl<SlidingPanel>(custom, qPrintable(cover));
    auto *stopButton = findControl<QPushButton>(custom, qPrintable(stop));
    custom->show();
    QVERIFY(QTest::qWaitForWindowActive(custom));

    int waits = 0;
    QWidget *focusWhileRunning = nullptr;
    // The demonstration's own wait is ignored and one of zero length takes its place, so the run
    // needs no real time. The lambda refers to locals of this test and must not be called after it
    // returns.
    custom->demos().setWait([&](MessageWait &) {
        // The second wait is the first turn, the cover on its way up.
        if (++waits == 2) {
            // Noted before Space is pressed, because stopping sends the focus back to the cover.
            focusWhileRunning = QApplication::focusWidget();
            QTest::keyClick(focusWhileRunning, Qt::Key_Space);
        }
        MessageWait atOnce(0, m_module->link.ending());
        return atOnce.Wait();
    });
    panel->setFocus(Qt::TabFocusReason);
    // The demonstration runs inside this key press, waits included, so the checks below can follow
    // at once.
    QTest::keyClick(panel, Qt::Key(key));

    QVERIFY(waits >= 2);
    QCOMPARE(focusWhileRunning, stopButton);
    QVERIFY(!custom->demos().DemoRunning());
    QCOMPARE(QApplication::focusWidget(), panel);
    // Once covered again, Stop must refuse the focus, which is what keeps it out of the Tab walk
    // in the other test.
    QCOMPARE(stopButton->focusPolicy(), Qt::NoFocus);
    QTRY_VERIFY(!panel->isMoving());
    QCOMPARE(panel->raisedBy(), 0);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
