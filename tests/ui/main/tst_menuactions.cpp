/*
 * Triggers the main menu's commands on a link whose bus traffic is logged, and compares the port
 * writes, the visible side effects, the ticked entries and the text of panel 6 with what each
 * command should give. QtTest calls init() before and cleanup() after each test function and data
 * row, so each starts from a new link and simulated board. The windows come later, from create(),
 * which a test calls itself because one of them needs other start choices. create() also empties
 * the log, so what is compared is what the test itself caused.
 */
#include "FakeUserInteraction.h"
#include "FindControl.h"
#include "LcdRig.h"
#include "platform/ParallelPort.h"
#include "sim/LcdBoard.h"
#include "timeline/BusRecorder.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuDispatch.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/ShiftPanel.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/ProgramFont.h"
#include "ui/widgets/SideBarMenu.h"
#include "ui/widgets/SlidingPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

using MenuTree::Command;

// The menu's commands as actions: each command id reaches its effect and
// panel 6 whatever its caption, the port, display and ROM marks follow the
// link however it changes, the ROM is one setting wherever it is chosen, and
// the entries that write wait while the link is busy.
class TestMenuActions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyCommandHasItsAction();
    void choicesAreTheProgramsOwn();
    void command_data();
    void command();
    void marksFollowTheLink_data();
    void marksFollowTheLink();
    void startChoiceIsTicked();
    void romIsOneSetting_data();
    void romIsOneSetting();
    void writingEntriesWaitWhileBusy();

private:
    // Valid from create() until cleanup() deletes the window; menu() and panel() go through it and
    // share that limit.
    MainWindow *window() const { return m_windows.main; }
    MainMenu *menu() const { return window()->menu(); }
    QString panel(int index) const { return window()->statusPanels()->panelText(index); }
    // What a command did besides the bus and panel 6, departures from the
    // start only: the windows shown, the entries ticked, the cover, a file
    // asked for, the program's end.
    QString effect() const;
    QString ticked() const;
    // The Virtual LCD window's choice of ROM.
    QComboBox *romBox() const
    {
        return findControl<QComboBox>(m_windows.virtualLcd, "characterRom");
    }
    void create(const StartChoices &choices = {});

    std::unique_ptr<LcdRig> m_rig;
    std::unique_ptr<LcdBoard> m_board;
    BusRecorder m_recorder{64};
    ProgramWindows m_windows;
    // Handed to the text group by reference, so it has to live as long as the window does. It is
    // replaced only in the next create(), after cleanup() has deleted the window that used it.
    std::unique_ptr<FakeUserInteraction> m_user;
};

void TestMenuActions::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestMenuActions::init()
{
    m_rig = std::make_unique<LcdRig>();
    m_board = std::make_unique<LcdBoard>();
}

void TestMenuActions::create(const StartChoices &choices)
{
    m_windows = createProgramWindows(m_rig->link, m_board.get(), &m_recorder, choices);
    m_windows.main->initializeAtStart();
    m_user = std::make_unique<FakeUserInteraction>();
    m_windows.main->textGroup()->setUserInteraction(*m_user);
    // The start's own writes would otherwise stand in front of every expected log.
    m_rig->log.clear();
}

void TestMenuActions::cleanup()
{
    // The windows go first, because they were built on the link and the board and may still refer
    // to both while they are destroyed.
    delete m_windows.main;
    m_windows = {};
    m_board.reset();
    m_rig.reset();
}

// Gives the first word of each ticked entry, in the fixed order port, display type, ROM. With A02
// (European) chosen from the start state the result is 378h 4x16 A02. A list with nothing ticked
// adds no word and one with two ticks adds both, so either makes a comparison fail.
QString TestMenuActions::ticked() const
{
    QStringList checked;
    for (const QActionGroup *group : {menu()->ports(), menu()->displayTypes(), menu()->roms()}) {
        for (const QAction *action : group->actions()) {
            if (action->isChecked())
                checked << action->text().section(u' ', 0, 0);
        }
    }
    return checked.join(u' ');
}

// Collects departures in a fixed order, joined with a comma and a space, so a row of the table can
// state them as one text. An empty result means nothing differs from the start; two effects
// together would read, for example, shows Form4, opens the cover.
QString TestMenuActions::effect() const
{
    QStringList facts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The main window and open menus do not count as effects. Qt's list also holds windows
        // that exist but are hidden, hence the test for visibility.
        if (top->isVisible() && top != window() && !qobject_cast<QMenu *>(top))
            facts << QStringLiteral("shows ") + top->objectName();
    }
    if (const QString marks = ticked(); marks != QLatin1String("378h 4x16 A00"))
        facts << QStringLiteral("ticks ") + marks;
    // The cover is caught in motion: command() asks straight after the trigger, with no wait in
    // between for the slide to finish.
    if (window()->shiftPanel()->cover()->isMoving())
        facts << QStringLiteral("opens the cover");
    if (m_user->fileChoices > 0)
        facts << QStringLiteral("asks for a file");
    if (m_rig->link.ending().raised())
        facts << QStringLiteral("ends the program");
    return facts.join(QLatin1String(", "));
}

void TestMenuActions::everyCommandHasItsAction()
{
    create();
    // One entry per id, named after it, showing its caption; an id without
    // a row, or two rows of one caption, would leave a command unreachable.
    const QMetaEnum commands = QMetaEnum::fromType<Command>();
    // A set keeps one copy of a pointer, so if two ids shared an action, its size would fall short
    // of the number of ids in the last check.
    std::set<QAction *> actions;
    QStringList captions;
    for (int i = 0; i < commands.keyCount(); ++i) {
        const auto command = Command(commands.value(i));
        const QString name = QLatin1String(commands.key(i));
        QAction *action = menu()->action(command);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->objectName(), QStringLiteral("action") + name);
        const MenuTree::Entry *entry = MenuTree::entry(command);
        QCOMPARE(action->text(), MenuTree::accessText(entry->caption));
        QCOMPARE(menu()->entry(entry->caption), action);
        QVERIFY2(!captions.contains(entry->caption), qPrintable(entry->caption));
        captions << entry->caption;
        actions.insert(action);
    }
    QCOMPARE(int(actions.size()), commands.keyCount());
}

void TestMenuActions::choicesAreTheProgramsOwn()
{
    create();
    // The lists offer every base and display type the program knows, in
    // the order they have always shown, each the exclusive choice of its
    // list.
    auto bases = ParallelPort::Bases;
    // The menu lists the bases in ascending order, 278h, 378h, 3BCh, while the program's own list
    // starts with 378h. Hence a sorted copy for the comparison and a separate check that PortLpt1
    // carries Bases[0].
    std::sort(bases.begin(), bases.end());
    QList<int> offered;
    for (const QAction *action : menu()->ports()->actions())
        offered << action->data().toInt();
    QCOMPARE(offered, QList<int>(bases.begin(), bases.end()));
    QCOMPARE(menu()->action(Command::PortLpt1)->data().toInt(), int(ParallelPort::Bases[0]));

    QList<PanelGeometry::DisplayType> types;
    for (const QAction *action : menu()->displayTypes()->actions())
        types << action->data().value<PanelGeometry::DisplayType>();
    // With both ends given, std::equal also fails on lists of different length, so a type missing
    // from the menu is caught as well as one out of order.
    QVERIFY(std::equal(types.begin(), types.end(), PanelGeometry::DisplayTypes.begin(),
                       PanelGeometry::DisplayTypes.end()));

    QList<CharacterRom::Variant> roms;
    for (const QAction *action : menu()->roms()->actions())
        roms << action->data().value<CharacterRom::Variant>();
    QCOMPARE(roms, (QList{CharacterRom::Variant::A00, CharacterRom::Variant::A02}));

    for (const QActionGroup *group : {menu()->ports(), menu()->displayTypes(), menu()->roms()})
        QVERIFY(group->isExclusive());
}

void TestMenuActions::command_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("panel"); // panel 6 afterwards

    // One instruction on the bus: the byte on the data port, then bit 2 of the control port up and
    // down again to strobe it in. For 02, Home, that is W 378 02 | W 37A 0C | W 37A 08.
    const auto instruction = [](const char *byte) {
        return QStringLiteral("W 378 %1 | W 37A 0C | W 37A 08").arg(QLatin1String(byte));
    };
    QString init;
    // The initialisation pauses after every single write, so each byte costs three pauses and the
    // eight bytes 24. The byte 30 goes out three times before 38, the wake-up an HD44780 expects
    // before its mode is set.
    for (const char *byte : {"30", "30", "30", "38", "08", "01", "06", "0C"})
        init += QStringLiteral("W 378 %1 | P 10 | W 37A 0C | P 10 | W 37A 08 | P 10 | ")
                    .arg(QLatin1String(byte));
    init.chop(3);

    // dec378 holds 5 before each row.
    const struct {
        Command command;
        // The expected log, empty when a command writes nothing. The address commands add their
        // command bit to dec378's 5: 0x40 | 5 is 45 for CGRAM, 0x80 | 5 is 85 for DDRAM. Write
        // Data holds bit 3 of the control port at 0 where instructions have it at 1, and neither
        // of the two Write commands touches the data port.
        QString log;
        const char *effect;
        const char *panel;
    } rows[] = {
        {Command::LoadText, "", "asks for a file", "Load"},
        {Command::ShowStateMachine, "", "shows Form4", "State Machine"},
        {Command::ShowSchematic, "", "shows Form2", "Schematic"},
        {Command::ShowVirtualLcd, "", "shows VirtualLcd", "Virtual LCD"},
        {Command::ShowBusTimeline, "", "shows BusTimeline", "Bus Timeline"},
        {Command::ShowDisplayServer, "", "shows DisplayServer", "Display Server"},
        {Command::Exit, "", "ends the program", "Exit"},
        {Command::PortLpt2, "", "ticks 278h 4x16 A00", "278h"},
        {Command::PortLpt1, "", "", "378h"},
        {Command::PortLpt3, "", "ticks 3BCh 4x16 A00", "3BCh"},
        {Command::Display1x8, instruction("02"), "ticks 378h 1x8 A00", "1x8"},
        {Command::Display1x10, instruction("02"), "ticks 378h 1x10 A00", "1x10"},
        {Command::Display1x16, instruction("02"), "ticks 378h 1x16 A00", "1x16"},
        {Command::Display1x20, instruction("02"), "ticks 378h 1x20 A00", "1x20"},
        {Command::Display1x40, instruction("02"), "ticks 378h 1x40 A00", "1x40"},
        {Command::Display2x10, instruction("02"), "ticks 378h 2x10 A00", "2x10"},
        {Command::Display2x16, instruction("02"), "ticks 378h 2x16 A00", "2x16"},
        {Command::Display2x20, instruction("02"), "ticks 378h 2x20 A00", "2x20"},
        {Command::Display2x40, instruction("02"), "ticks 378h 2x40 A00", "2x40"},
        // The type in use again: still home.
        {Command::Display4x16, instruction("02"), "", "4x16"},
        {Command::Display4x20, instruction("02"), "ticks 378h 4x20 A00", "4x20"},
        // Only what the codes look like: nothing is written.
        {Command::RomA00, "", "", "A00 (Japanese)"},
        {Command::RomA02, "", "ticks 378h 4x16 A02", "A02 (European)"},
        {Command::ShowCustomGraphics, "", "shows custom", "Custom Graphics"},
        {Command::OpenShiftControl, "", "opens the cover", "Shift Control"},
        // After the start's 0x0C: display on, cursor off, blink off.
        {Command::BlinkOn, instruction("0D"), "", "Blinking ON"},
        {Command::BlinkOff, instruction("0C"), "", "Blinking OFF"},
        {Command::CursorOn, instruction("0E"), "", "Cursor ON"},
        {Command::CursorOff, instruction("0C"), "", "Cursor OFF"},
        {Command::DisplayOn, instruction("0C"), "", "Display ON"},
        {Command::DisplayOff, instruction("08"), "", "Display OFF"},
        {Command::InitDisplay, init, "", "Initialize Display"},
        {Command::ClearDisplay, instruction("01"), "", "Clear"},
        {Command::CursorHome, instruction("02"), "", "Cursor Home"},
        {Command::WriteData, "W 37A 00 | W 37A 04 | P 10 | W 37A 00", "", "Write Data"},
        {Command::WriteInstruction, "W 37A 0C | W 37A 08", "", "Write Instruction"},
        {Command::SetCgramAddress, instruction("45"), "", "Set CGRAM Address"},
        {Command::SetDdramAddress, instruction("85"), "", "Set DDRAM Address"},
        {Command::ShowHelp, "", "shows Form6", "Help Topic"},
        {Command::ShowAbout, "", "shows About", "About"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s", qPrintable(MenuTree::name(row.command)))
            << row.command << row.log << QString::fromLatin1(row.effect)
            << QString::fromLatin1(row.panel);
}

void TestMenuActions::command()
{
    QFETCH(Command, command);
    QFETCH(QString, log);
    QFETCH(QString, effect);
    QFETCH(QString, panel);

    create();
    // Set before the trigger, because the address commands take their operand from this field.
    window()->monitor()->field(MonitorGroup::dataDecimalField)->setText(QStringLiteral("5"));
    menu()->action(command)->trigger();

    QCOMPARE(m_rig->log.joined(), log);
    // The fetched columns hide the member functions of the same names, hence this->.
    QCOMPARE(this->effect(), effect);
    QCOMPARE(this->panel(StatusPanels::Function), panel);
}

void TestMenuActions::marksFollowTheLink_data()
{
    // The change is a function because no window exists yet when the rows are made; the test runs
    // it after create().
    QTest::addColumn<std::function<void(MainWindow &)>>("change");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("panel"); // panel 6: only the menu's choices show there

    using Change = std::function<void(MainWindow &)>;
    // Panel 6 as the start leaves it. A change made directly on the link must not replace it,
    // though the ticks move.
    const QString untouched = QStringLiteral("Function Selected");
    QTest::newRow("port base set on the link")
        << Change([](MainWindow &w) { w.link().SetPortBase(0x3BC); }) << "3BCh 4x16 A00"
        << untouched;
    QTest::newRow("display type selected on the link") << Change([](MainWindow &w) {
        w.link().selectDisplayType({2, 20});
    }) << "378h 2x20 A00" << untouched;
    QTest::newRow("ROM selected on the link")
        << Change([](MainWindow &w) { w.link().selectRom(CharacterRom::Variant::A02); })
        << "378h 4x16 A02" << untouched;
    // Three menu choices are undone on the link: the ticks return to the start's, while the panel
    // keeps the last menu choice, the ROM, because changes on the link do not report there.
    QTest::newRow("chosen in the menu, then changed back on the link") << Change([](MainWindow &w) {
        w.menu()->action(Command::PortLpt2)->trigger();
        w.menu()->action(Command::Display1x8)->trigger();
        w.menu()->action(Command::RomA02)->trigger();
        w.link().SetPortBase(0x378);
        w.link().selectDisplayType({4, 16});
        w.link().selectRom(CharacterRom::Variant::A00);
    }) << "378h 4x16 A00"
                                                                       << "A02 (European)";
}

void TestMenuActions::marksFollowTheLink()
{
    QFETCH(std::function<void(MainWindow &)>, change);
    QFETCH(QString, ticked);
    QFETCH(QString, panel);

    create();
    change(*window());
    QCOMPARE(this->ticked(), ticked);
    QCOMPARE(this->panel(StatusPanels::Function), panel);
}

void TestMenuActions::startChoiceIsTicked()
{
    // As --lcd=2x20 --rom=A02 starts the program: the model takes the type
    // before the initialisation, without a write, and the link the ROM.
    create({10, {2, 20}, CharacterRom::Variant::A02});
    QCOMPARE(ticked(), QStringLiteral("378h 2x20 A02"));
}

void TestMenuActions::romIsOneSetting_data()
{
    // The function takes the test object itself, since the windows it acts on are made later.
    // Being written inside a member function, it may use the private helpers.
    QTest::addColumn<std::function<void(TestMenuActions &)>>("choose");
    QTest::addColumn<CharacterRom::Variant>("rom");

    using Choose = std::function<void(TestMenuActions &)>;
    const auto inTheWindow = [](TestMenuActions &t, const char *item) {
        QComboBox *box = t.romBox();
        const int index = box->findText(QLatin1String(item));
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        // Changing the index from code does not emit activated, which Qt keeps for a user's
        // choice, so the signal is sent by hand.
        emit box->activated(index);
    };
    QTest::newRow("European chosen in the menu")
        << Choose([](TestMenuActions &t) { t.menu()->action(Command::RomA02)->trigger(); })
        << CharacterRom::Variant::A02;
    QTest::newRow("Japanese chosen in the menu after the European")
        << Choose([](TestMenuActions &t) {
               t.menu()->action(Command::RomA02)->trigger();
               t.menu()->action(Command::RomA00)->trigger();
           })
        << CharacterRom::Variant::A00;
    // The helper is captured by value, because the row runs after this function has returned and
    // its locals are gone.
    QTest::newRow("European chosen in the Virtual LCD window")
        << Choose([inTheWindow](TestMenuActions &t) { inTheWindow(t, "A02 (European)"); })
        << CharacterRom::Variant::A02;
    QTest::newRow("Japanese chosen in the window after the European in the menu")
        << Choose([inTheWindow](TestMenuActions &t) {
               t.menu()->action(Command::RomA02)->trigger();
               inTheWindow(t, "A00 (Japanese)");
           })
        << CharacterRom::Variant::A00;
}

// Wherever the ROM is chosen, the link holds it, the simulated module draws
// with it, and the status bar, the menu and the Virtual LCD window show it.
void TestMenuActions::romIsOneSetting()
{
    QFETCH(std::function<void(TestMenuActions &)>, choose);
    QFETCH(CharacterRom::Variant, rom);

    create();
    choose(*this);
    const QString name =
        rom == CharacterRom::Variant::A00 ? QStringLiteral("A00") : QStringLiteral("A02");
    QCOMPARE(m_rig->link.rom(), rom);
    QCOMPARE(m_board->controller().rom(), rom);
    QCOMPARE(panel(StatusPanels::Rom), QStringLiteral("ROM:") + name);
    QCOMPARE(ticked(), QStringLiteral("378h 4x16 ") + name);
    QVERIFY(romBox()->currentText().startsWith(name));
    // The character ROM is a property of the module and cannot be set over the bus, so no choice
    // may leave a trace in the log.
    QVERIFY(m_rig->log.isEmpty());
}

void TestMenuActions::writingEntriesWaitWhileBusy()
{
    create();
    // What waits: every port and display entry, and every instruction but
    // the two that only open something, and the wiring, which initialises
    // the module. The ROM, in a list of its own, writes nothing and stays.
    const auto waits = [this](QAction *action) {
        // The rule is read from the menu an action belongs to, so it counts on each action's
        // parent being the menu that lists it and on that menu's object name being its heading.
        const auto *list = qobject_cast<const QMenu *>(action->parent());
        const QString heading = list->objectName();
        return heading == QLatin1String("Parallel Port Set Up") ||
               heading == QLatin1String("Lcd Set Up") || heading == QLatin1String("Wiring") ||
               (heading == QLatin1String("Instructions") &&
                action->text() != QLatin1String("Custom Graphics") &&
                action->text() != QLatin1String("Shift Control"));
    };
    const QMetaEnum commands = QMetaEnum::fromType<Command>();
    {
        const LcdLink::Activity sending(m_rig->link, LinkActivity::Sending);
        // Makes the menu hear of the activity at once; the checks that follow do not wait for it.
        m_rig->link.announceActivity();
        for (int i = 0; i < commands.keyCount(); ++i) {
            QAction *action = menu()->action(Command(commands.value(i)));
            // Checks both ways at once: entries that wait must be off, and the others must still
            // be on.
            QCOMPARE(action->isEnabled(), !waits(action));
        }
        // A disabled entry does nothing, not even report itself.
        window()->statusPanels()->showFunction(QStringLiteral("About"));
        // About stands in panel 6 as a marker, since neither of these two entries would write it.
        menu()->action(Command::InitDisplay)->trigger();
        menu()->action(Command::PortLpt3)->trigger();
        QVERIFY(m_rig->log.isEmpty());
        QCOMPARE(m_rig->link.PortBase(), 0x378);
        QCOMPARE(panel(StatusPanels::Function), QStringLiteral("About"));
        // A window first opened now waits like the rest, and stops with them.
        menu()->action(Command::ShowCustomGraphics)->trigger();
        QVERIFY(
            !m_windows.custom->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());
    }
    // The activity ended with the block and nothing is announced by hand here, so its end must
    // itself bring the buttons back.
    QVERIFY(m_windows.custom->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());
    // A hidden entry (a wiring the port cannot carry) is never enabled.
    for (int i = 0; i < commands.keyCount(); ++i) {
        const QAction *action = menu()->action(Command(commands.value(i)));
        QVERIFY2(action->isEnabled() || !action->isVisible(), commands.key(i));
    }
}

QTEST_MAIN(TestMenuActions)
#include "tst_menuactions.moc"
