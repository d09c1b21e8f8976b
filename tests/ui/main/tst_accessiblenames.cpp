/*
 * Asks Qt's accessibility layer what it would tell a screen reader about the program's windows,
 * and compares the answers with tables of expected words. A new set of windows on a new rig is
 * built before each data row and taken down after it; the bus recorder alone is shared by the
 * whole run. Tests refer to a window by its object name, which is looked up in the list of built
 * windows. Two tests check chosen titles and control names, and a third walks a window's child
 * widgets to catch names that no table row lists.
 */
#include "LcdRig.h"
#include "sim/LcdBoard.h"
#include "timeline/BusRecorder.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/server/DisplayServerWindow.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/widgets/ProgramFont.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// What a screen reader says of the program's windows and their controls: each
// window is a window called by its title, each control by words a person
// would say, never by the name the design gave it.
class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void noControlIsCalledByItsId_data();
    void noControlIsCalledByItsId();

private:
    // The pointers are borrowed from m_windows and are valid from init() until cleanup().
    QList<QWidget *> allWindows() const;
    QWidget *window(const QString &objectName) const;

    std::unique_ptr<LcdRig> m_rig;
    std::unique_ptr<LcdBoard> m_board;
    // A plain member, so it lives on between rows while the rig, the board and the windows are
    // replaced. It has to outlast the windows, which are built with its address in init().
    BusRecorder m_recorder{64};
    ProgramWindows m_windows;
};

namespace {

// An object without an accessible interface gives an empty string, the same as one with an empty
// name. The sweep over a window's widgets relies on this: a control the keyboard reaches is
// reported in both cases.
QString spokenName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A design id: letters and a number ("Edit2") or words joined by '_'.
bool looksLikeAnId(const QString &name)
{
    // Anchored at both ends, so the whole name must be letters followed by digits: "Image1"
    // matches, "Image 1" does not because of the space, and "dec378a" does not because of the last
    // letter. Being static, the expression is built once for the many widgets checked.
    static const QRegularExpression lettersAndNumber(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    // A single '_' anywhere is enough, as in "right_shift_but". An id that is a plain word, such
    // as "loop", passes both patterns and is caught by comparing the name with the id instead.
    return lettersAndNumber.match(name).hasMatch() || name.contains(QLatin1Char('_'));
}

// The words a control shows on screen, which may well be its id too ("Fit").
QString caption(const QWidget *widget)
{
    // The '&' that marks a mnemonic is taken out because it is not part of what the user reads:
    // "&Clear" becomes "Clear". The copy is needed since remove() changes the string it is called
    // on.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return QString(group->title()).remove(QLatin1Char('&'));
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    // Widgets of other kinds have no caption here, so for them a name equal to a non-empty id
    // counts as wrong.
    return {};
}

} // namespace

void TestAccessibleNames::initTestCase()
{
    // Runs once, ahead of the first init(), so the font is in place before a window is built.
    QApplication::setFont(programFont());
}

void TestAccessibleNames::init()
{
    // The rig and the board come first because the windows are built on the rig's link and the
    // board's address.
    m_rig = std::make_unique<LcdRig>();
    m_board = std::make_unique<LcdBoard>();
    m_windows = createProgramWindows(m_rig->link, m_board.get(), &m_recorder);
}

void TestAccessibleNames::cleanup()
{
    // The main window is held by a pointer that does not own it, so clearing the struct would
    // leave it alive; it is deleted by hand. The assignment below then empties the struct, and the
    // board and the rig go last because the windows were built on them.
    delete m_windows.main;
    m_windows = {};
    m_board.reset();
    m_rig.reset();
}

QList<QWidget *> TestAccessibleNames::allWindows() const
{
    // Members read through get() are owned by the struct, the two without it are not. window()
    // dereferences the entries without a check, so none of them may be null.
    return {m_windows.main,
            m_windows.connection.get(),
            m_windows.custom.get(),
            m_windows.stateMachine.get(),
            m_windows.about.get(),
            m_windows.help.get(),
            m_windows.virtualLcd,
            m_windows.busTimeline.get(),
            m_windows.displayServer.get()};
}

QWidget *TestAccessibleNames::window(const QString &objectName) const
{
    for (QWidget *window : allWindows()) {
        if (window->objectName() == objectName)
            return window;
    }
    // An unknown name is a mistake in a table, not a test result, so the run is aborted. Callers
    // can therefore use the returned pointer unchecked; the return below is not reached.
    qFatal("no window named %s", qPrintable(objectName));
    return nullptr;
}

void TestAccessibleNames::windows_data()
{
    // "window" holds the object name used for the lookup, "name" the title expected from the
    // accessibility layer. QTest turns the string literals in the rows into the QString the
    // columns ask for.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    QTest::newRow("main") << "Form1"
                          << "Tavelo";
    QTest::newRow("connections") << "Form2"
                                 << "LCD HARDWARE CONNECTIONS";
    QTest::newRow("custom characters") << "custom"
                                       << "Custom Graphic Characters";
    QTest::newRow("state machine") << "Form4"
                                   << "State Machine";
    // Here the id and the title are the same word, so a name that equals its id is not wrong in
    // itself.
    QTest::newRow("about") << "About"
                           << "About";
    QTest::newRow("help") << "Form6"
                          << "Help";
    QTest::newRow("virtual LCD") << "VirtualLcd"
                                 << "Virtual LCD";
    QTest::newRow("bus timeline") << "BusTimeline"
                                  << "Bus Timeline";
    QTest::newRow("display server") << "DisplayServer"
                                    << "Display Server";
}

void TestAccessibleNames::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, name);

    // The local variable made by QFETCH hides the method of the same name, hence this->window.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(this->window(window));
    // On failure QVERIFY returns from the method, which keeps the next two lines from using a null
    // interface.
    QVERIFY(accessible);
    // The role is what makes a reader announce a window, and it is separate from the name: a right
    // title with a role such as Dialog would still fail here.
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibleNames::controls_data()
{
    QTest::addColumn<QString>("window");
    // Ids are unique only within a window: "Image1" and "Memo1" each appear below in two windows
    // with different words. Each row therefore needs the window as well as the control.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("send button") << "Form1"
                                 << "Button7"
                                 << "Send Data";
    QTest::newRow("text box") << "Form1"
                              << "Edit2"
                              << "Text to send";
    QTest::newRow("shift right") << "Form1"
                                 << "right_shift_but"
                                 << "Shift right";
    QTest::newRow("shift left") << "Form1"
                                << "left_shift_but"
                                << "Shift left";
    QTest::newRow("shift count") << "Form1"
                                 << "shpos"
                                 << "Shift count";
    QTest::newRow("shift cover picture") << "Form1"
                                         << "Image1"
                                         << "Shift control picture";
    // One sample for each of three registers, each in another number base, so the spoken words
    // have to tell both the register and the base.
    QTest::newRow("data decimal") << "Form1"
                                  << "dec378"
                                  << "Data register, decimal";
    QTest::newRow("status hexadecimal") << "Form1"
                                        << "hex379"
                                        << "Status register, hexadecimal";
    QTest::newRow("control binary") << "Form1"
                                    << "b37a"
                                    << "Control register, binary";
    QTest::newRow("monitor scroll bar") << "Form1"
                                        << "ScrollBar1"
                                        << "Data register value";
    QTest::newRow("menu bar") << "Form1"
                              << "IAeverMainMenuSe1"
                              << "Main menu";
    QTest::newRow("step delay") << "Form1"
                                << "ritardo"
                                << "Step delay";
    QTest::newRow("character ROM panel") << "Form1"
                                         << "StatusPanel8"
                                         << "Character ROM";
    QTest::newRow("port wiring diagram") << "Form2"
                                         << "Image1"
                                         << "Wiring diagram";
    QTest::newRow("port wiring text") << "Form2"
                                      << "Memo1"
                                      << "Port wiring";
    QTest::newRow("bridge wiring diagram") << "Form2"
                                           << "BridgeImage"
                                           << "Bridge wiring diagram";
    QTest::newRow("bridge wiring text") << "Form2"
                                        << "BridgeMemo"
                                        << "Bridge wiring";
    // The same id as the port wiring text in Form2, but with other expected words.
    QTest::newRow("custom help") << "custom"
                                 << "Memo1"
                                 << "Help";
    QTest::newRow("custom status") << "custom"
                                   << "Label4"
                                   << "Status";
    QTest::newRow("first picture") << "custom"
                                   << "Image3"
                                   << "Spaceship";
    QTest::newRow("second picture") << "custom"
                                    << "Image2"
                                    << "Round figure";
    QTest::newRow("state diagram") << "Form4"
                                   << "StateMachine1"
                                   << "State diagram";
    QTest::newRow("data lamp") << "Form4"
                               << "led"
                               << "Data lamp";
    QTest::newRow("data label") << "Form4"
                                << "Label1"
                                << "Data state";
    QTest::newRow("about animation") << "About"
                                     << "GIFImage1"
                                     << "Animation";
    QTest::newRow("help text") << "Form6"
                               << "RTFLabel1"
                               << "Help text";
    QTest::newRow("timeline plot") << "BusTimeline"
                                   << "Timeline"
                                   << "Bus timeline";
    QTest::newRow("timeline live") << "BusTimeline"
                                   << "Live"
                                   << "Live view";
    // The id "Fit" is an ordinary word and gets through looksLikeAnId(), so the sweep could accept
    // it as the name. This row insists on the longer words.
    QTest::newRow("timeline fit") << "BusTimeline"
                                  << "Fit"
                                  << "Fit the whole recording";
    QTest::newRow("LCD panel") << "VirtualLcd"
                               << "lcdPanel"
                               << "LCD panel";
}

void TestAccessibleNames::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);

    // findChild() searches the whole tree below the window and returns the first widget with that
    // id.
    auto *widget = this->window(window)->findChild<QWidget *>(control);
    // A missing control is reported by its id; the check also keeps a null pointer out of
    // spokenName().
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(spokenName(widget), name);
}

void TestAccessibleNames::noControlIsCalledByItsId_data()
{
    QTest::addColumn<QString>("window");

    // The id serves both as the row's label in the test output and as its value.
    for (const char *window :
         {"Form1", "Form2", "custom", "Form4", "About", "Form6", "VirtualLcd", "BusTimeline"})
        QTest::newRow(window) << window;
}

void TestAccessibleNames::noControlIsCalledByItsId()
{
    QFETCH(QString, window);

    QWidget *const top = this->window(window);
    // Collects the faults so that one run lists each offender in the window, where a check inside
    // the loop would stop at the first.
    QStringList wrong;
    // The search is recursive, so a widget added to a window later is checked without a row of its
    // own.
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        // Another window, or a menu's list, that the main window owns: its
        // name is its title, and the windows are checked above.
        if (widget->window() != top)
            continue;
        const QString id = widget->objectName();
        // Qt's own parts (viewports, scroll bars of a text box) are not ours.
        if (id.startsWith(QLatin1String("qt_")))
            continue;
        const QString name = spokenName(widget);
        // A name equal to the id is accepted when it is also the text on screen. A button with id,
        // caption and name "Fit" gives name == id but also name == caption, so it passes. A name
        // such as "Edit2" is still refused by looksLikeAnId(), whatever the caption.
        const bool saysItsId = name == id && name != caption(widget);
        if (!name.isEmpty() && (saysItsId || looksLikeAnId(name)))
            wrong << QStringLiteral("%1 says '%2'").arg(id, name);
        // A control the keyboard reaches must say what it is.
        const bool reachable = widget->focusPolicy() & Qt::TabFocus;
        // Widgets without an id are passed over, since the message could not say which one is
        // meant. Trimming makes a name of blanks count as silence.
        if (reachable && !id.isEmpty() && name.trimmed().isEmpty())
            wrong << QStringLiteral("%1 says nothing").arg(id);
    }
    // An empty list means success; otherwise the message holds the faults joined by "; ".
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Makes the QApplication that widgets need and runs the private slots as tests. The .moc include
// has to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
