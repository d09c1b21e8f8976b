/*
 * Builds the program's windows on a logging port and checks what the start leaves behind: the
 * bytes written, the link's state, the status panels, the windows' sizes and the choices passed
 * in. init() makes a fresh rig and windows for each test row, and cleanup() deletes the main
 * window. The rig's onPause hook samples the state panel, which shows what a user would read while
 * the initialisation runs. Building the windows writes nothing; the bytes come from the event loop
 * after showProgramWindows(), or from a direct call of initializeAtStart(). The last two tests
 * build rigs and windows of their own because they need other start choices.
 */
#include "LcdRig.h"
#include "sim/LcdBoard.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/BackpackSchematic.h"
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/FourBitSchematic.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/StatusPanels.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Start-up: the windows, the state they leave, and the LCD initialisation.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialisesTheLcdOnceTheWindowShows();
    void stateAfterStartup();
    void panelsAfterStartup();
    void windows_data();
    void windows();
    void groups_data();
    void groups();
    void panelTextsFit_data();
    void panelTextsFit();
    void panelsFitInTheBar();
    void delayControl_data();
    void delayControl();
    void closing();
    void startsWithTheCommandLinesChoices_data();
    void startsWithTheCommandLinesChoices();
    void connectionWindowFollowsTheWiring_data();
    void connectionWindowFollowsTheWiring();

private:
    StatusPanels *panels() const { return m_windows.main->statusPanels(); }

    // Has to outlast the windows, which work on its link: cleanup() deletes them, and the rig is
    // not replaced until the next init().
    std::unique_ptr<LcdRig> m_rig;
    ProgramWindows m_windows;
    // Takes the state panel's text at each pause, repeats included, so its size also counts the
    // pauses.
    QStringList m_stateDuringPauses;
};

void TestStartup::initTestCase()
{
    // Caption and panel widths are measured in this font, so it is set before the first window is
    // made.
    QApplication::setFont(programFont());
}

void TestStartup::init()
{
    m_rig = std::make_unique<LcdRig>();
    m_stateDuringPauses.clear();
    m_rig->onPause = [this] {
        // Searches the top-level widgets and not m_windows, which is not assigned until
        // createProgramWindows() has returned. StatusPanel4 is the label of the state panel.
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (auto *label = top->findChild<QLabel *>(QStringLiteral("StatusPanel4")))
                m_stateDuringPauses << label->text();
        }
    };
    m_windows = createProgramWindows(m_rig->link);
}

void TestStartup::cleanup()
{
    // The windows made so far are children of the main window and go with it. Emptying the struct
    // afterwards leaves no pointer to them behind.
    delete m_windows.main;
    m_windows = {};
}

void TestStartup::initialisesTheLcdOnceTheWindowShows()
{
    // Nothing is written before the window is up.
    QVERIFY(m_rig->log.isEmpty());
    QCOMPARE(panels()->panelText(StatusPanels::State), QStringLiteral("Initializing Display"));
    QList<bool> visibleDuringPauses;
    // The hook from init() is copied and called from the new one, so the state texts are still
    // collected while the visibility is noted beside them.
    const auto onPause = m_rig->onPause;
    m_rig->onPause = [&] {
        onPause();
        visibleDuringPauses << m_windows.main->isVisible();
    };
    showProgramWindows(m_windows);
    // Showing the windows does not write yet; the initialisation runs once the QTRY_COMPARE below
    // turns the event loop.
    QVERIFY(m_rig->log.isEmpty());
    QTRY_COMPARE(panels()->panelText(StatusPanels::State), QStringLiteral("Ready"));

    QStringList expected;
    const QStringList bytes{"30", "30", "30", "38", "08", "01", "06", "0C"};
    for (int step = 0; step < bytes.size(); ++step) {
        // The port starts with RS high: the first step sets it low first.
        const QString setUp = step == 0 ? QStringLiteral("W 37A 08 | ") : QString();
        // Step 0 becomes W 378 30 | P 10 | W 37A 08 | W 37A 0C | P 10 | W 37A 08. The later steps
        // lack the first 37A write, as RS is low by then.
        expected << QStringLiteral("W 378 %1 | P 10 | %2W 37A 0C | P 10 | W 37A 08")
                        .arg(bytes[step], setUp);
        // The third 30 and the bytes 38, 08, 01 and 06 are followed by one more pause; the first
        // two 30s and the closing 0C are not.
        if (step >= 2 && step <= 6)
            expected << QStringLiteral("P 10");
    }
    QCOMPARE(m_rig->log.joined(), expected.join(QStringLiteral(" | ")));
    // Eight steps with two pauses each and five extra ones: 8 x 2 + 5 = 21.
    QCOMPARE(m_stateDuringPauses.size(), 21);
    // removeDuplicates() returns how many entries it took out, so 20 of 21 means that one text
    // stood through the whole initialisation. It changes the list, which is why the size is
    // compared first.
    QCOMPARE(m_stateDuringPauses.removeDuplicates(), 20);
    QCOMPARE(m_stateDuringPauses, QStringList{"Initializing Display"});
    QCOMPARE(visibleDuringPauses, QList<bool>(21, true));
}

void TestStartup::stateAfterStartup()
{
    const LcdLink &link = m_rig->link;
    // No initialisation runs in this test, so these are the values that building the windows alone
    // leaves.
    QCOMPARE(link.DelayMs(), 10.0f);
    QCOMPARE(link.PortBase(), 0x378);
    // The registers follow the base address: 378h + 1 is the status port and 378h + 2 the control
    // port.
    QCOMPARE(int(link.registerAddress(LcdWiring::Status)), 0x379);
    QCOMPARE(int(link.registerAddress(LcdWiring::Control)), 0x37A);
    QCOMPARE(link.display().rows(), 4);
    QCOMPARE(link.display().columns(), 16);
    // Rows count from 1 and columns from 0, so this is the first character of the display.
    QCOMPARE(link.display().cursorRow(), 1);
    QCOMPARE(link.display().cursorColumn(), 0);
    QCOMPARE(m_windows.custom->delayMs(), 10);
}

void TestStartup::panelsAfterStartup()
{
    // Called directly, without showing the window. The texts are read straight afterwards, so the
    // initialisation has to be complete when the call returns.
    m_windows.main->initializeAtStart();
    QStringList texts;
    // Read in index order, so the expected list also fixes which number belongs to which panel.
    for (int i = 0; i < StatusPanels::PanelCount; ++i)
        texts << panels()->panelText(i);
    // The start-up's clear puts the cursor at row 1, column 0.
    QCOMPARE(texts, QStringList({"Display:4x16", "LPT:378h", "Row:1", "Column:0", "Ready",
                                 "Data:", "Function Selected", "10", "ROM:A00"}));
    QCOMPARE(m_windows.main->delayPanel()->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("10"));
    QVERIFY(panels()->toolTip().startsWith(QStringLiteral("Show the Display selected")));
}

void TestStartup::windows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<MenuTree::Command>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("designSize");

    QTest::newRow("connection diagram") << "Form2" << MenuTree::Command::ShowSchematic
                                        << "LCD HARDWARE CONNECTIONS" << QSize(577, 512);
    QTest::newRow("custom characters") << "custom" << MenuTree::Command::ShowCustomGraphics
                                       << "Custom Graphic Characters" << QSize(544, 376);
    QTest::newRow("state machine")
        << "Form4" << MenuTree::Command::ShowStateMachine << "State Machine" << QSize(544, 375);
    QTest::newRow("about") << "About" << MenuTree::Command::ShowAbout << "About" << QSize(474, 227);
    QTest::newRow("help") << "Form6" << MenuTree::Command::ShowHelp << "Help" << QSize(588, 521);
    QTest::newRow("display server") << "DisplayServer" << MenuTree::Command::ShowDisplayServer
                                    << "Display Server" << QSize(460, 320);
}

void TestStartup::windows()
{
    QFETCH(QString, name);
    QFETCH(MenuTree::Command, command);
    QFETCH(QString, caption);
    QFETCH(QSize, designSize);

    // Made the first time the menu shows it, and owned by the main window.
    const auto window = [this, &name] {
        // Looked up anew at each call, so the same lambda gives null before the menu's action and
        // the window after it. The window is a top-level one but still a direct child of the main
        // window.
        return m_windows.main->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    };
    QVERIFY(!window());
    m_windows.main->menu()->action(command)->trigger();
    QVERIFY(window());
    QVERIFY(window()->isWindow());
    QCOMPARE(window()->windowTitle(), caption);
    // size() leaves out the window frame, and the design sizes are 8 px wider and 27 px higher:
    // 577 x 512 becomes 569 x 485.
    QCOMPARE(window()->size(), designSize - QSize(8, 27));
    QVERIFY(window()->isVisible());
    // Closed, it is hidden and kept, and the menu shows the same one again.
    QPointer<QWidget> made = window();
    QVERIFY(made->close());
    // A QPointer turns null when its widget is deleted, so this tells a window that was hidden
    // from one that was destroyed.
    QVERIFY(made && made->isHidden());
    m_windows.main->menu()->action(command)->trigger();
    QCOMPARE(window(), made.data());
    QVERIFY(made->isVisible());
    // The lookup by name stops at one match, so a second window of the same name would be noticed
    // by this count alone.
    QCOMPARE(m_windows.main->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly).size(), 1);
}

void TestStartup::groups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("monitor") << "GroupBox1"
                             << "Parallel Port Monitor" << QRect(8, 25, 321, 152);
    QTest::newRow("instructions") << "Instructions"
                                  << "Instructions" << QRect(344, 41, 185, 113);
    QTest::newRow("keyboard") << "GroupBox2"
                              << "Virtual Keyboard" << QRect(9, 181, 321, 105);
    QTest::newRow("text") << "GroupBox3"
                          << "Text" << QRect(344, 161, 241, 153);
}

void TestStartup::groups()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    auto *group = m_windows.main->findChild<QGroupBox *>(name);
    QVERIFY(group);
    QCOMPARE(group->title(), caption);
    QCOMPARE(group->geometry(), geometry);
    // Measured in the group's own font: a caption as wide as the box would not fit into its frame.
    QVERIFY(group->fontMetrics().horizontalAdvance(caption) < geometry.width());
}

void TestStartup::panelTextsFit_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");

    // The widest text the program puts into each panel.
    QTest::newRow("display") << int(StatusPanels::Display) << "Display:4x20";
    QTest::newRow("port") << int(StatusPanels::Port) << "LPT:3BCh";
    QTest::newRow("row") << int(StatusPanels::Row) << "Row:40";
    QTest::newRow("column") << int(StatusPanels::Column) << "Column:40";
    QTest::newRow("state") << int(StatusPanels::State) << "Initializing Display";
    QTest::newRow("last command") << int(StatusPanels::Function) << "Set CGRAM Address";
    QTest::newRow("delay") << int(StatusPanels::Delay) << "10000";
    QTest::newRow("character ROM") << int(StatusPanels::Rom) << "ROM:A02";
}

void TestStartup::panelTextsFit()
{
    QFETCH(int, panel);
    QFETCH(QString, text);

    // The labels are named by panel number, so the port's panel, index 1, is StatusPanel1.
    auto *label = panels()->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel));
    QVERIFY(label);
    // The text begins after the indent, so that part of the width is not available to it.
    const int room = label->contentsRect().width() - label->indent();
    QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= room,
             qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                            .arg(text)
                            .arg(label->fontMetrics().horizontalAdvance(text))
                            .arg(room)));
}

void TestStartup::panelsFitInTheBar()
{
    // The labels have their final places once the window has been laid out, so the geometry is
    // read after the window is exposed.
    m_windows.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_windows.main));
    // Side by side within the bar: none clipped by the window's edge, none
    // over another.
    QList<QRect> placed;
    for (int i = 0; i < StatusPanels::PanelCount; ++i) {
        const auto *label = panels()->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i));
        QVERIFY(label->isVisible());
        const QRect shown = label->geometry();
        // A label at its minimum width has been neither squeezed nor stretched by the layout.
        QCOMPARE(shown.width(), label->minimumWidth());
        QVERIFY2(panels()->rect().contains(shown), qPrintable(label->text()));
        // Comparing with the panels placed earlier covers each pair once: nine panels give 0 + 1 +
        // ... + 8 = 36 comparisons.
        for (const QRect &other : placed)
            QVERIFY2(!other.intersects(shown), qPrintable(label->text()));
        placed << shown;
    }
}

void TestStartup::delayControl_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("no delay") << 0 << "0";
    QTest::newRow("default") << 10 << "10";
    QTest::newRow("largest") << 10000 << "10000";
}

void TestStartup::delayControl()
{
    QFETCH(int, position);
    QFETCH(QString, text);

    QScrollBar *ritardo = m_windows.main->delayPanel()->delayBar();
    // A scroll bar reports a change of value, not a repeated one. The bar already stands at 10, so
    // without the step to 20 the default row would set nothing in motion.
    ritardo->setValue(20);
    ritardo->setValue(position);
    QCOMPARE(m_rig->link.DelayMs(), float(position));
    QCOMPARE(panels()->panelText(StatusPanels::Delay), text);
    QCOMPARE(m_windows.main->delayPanel()->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             text);

    m_rig->log.clear();
    // Shows that the chosen delay reaches the pause itself. At position 0 a pause is still logged,
    // as P 0.
    m_rig->link.StepPause();
    QCOMPARE(m_rig->log.joined(), QStringLiteral("P ") + text);
    // The custom characters window keeps a delay of its own, which the main window's bar does not
    // touch.
    QCOMPARE(m_windows.custom->delayMs(), 10);
}

void TestStartup::closing()
{
    MainWindow *main = m_windows.main;
    main->show();
    m_windows.about->show();
    // Closing a secondary window hides it and leaves the main window up.
    QVERIFY(m_windows.about->close());
    QVERIFY(m_windows.about->isHidden());
    QVERIFY(main->isVisible());

    m_windows.about->show();
    // Set up before the close so that it catches the signal. The about window is open again at
    // this point, and the main window still reports its closing, exactly once.
    QSignalSpy closed(main, &MainWindow::closed);
    QVERIFY(main->close());
    QCOMPARE(closed.count(), 1);
}

void TestStartup::startsWithTheCommandLinesChoices_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("display");
    QTest::addColumn<CharacterRom::Variant>("rom");

    QTest::newRow("2x16, no delay") << 0 << "2x16" << CharacterRom::Variant::A00;
    QTest::newRow("4x20, 250 ms, the European ROM") << 250 << "4x20" << CharacterRom::Variant::A02;
    QTest::newRow("the defaults") << 10 << "4x16" << CharacterRom::Variant::A00;
}

void TestStartup::startsWithTheCommandLinesChoices()
{
    QFETCH(int, delayMs);
    QFETCH(QString, display);
    QFETCH(CharacterRom::Variant, rom);

    // A rig of its own, because the windows from init() were already built with the default
    // choices.
    LcdRig rig;
    LcdBoard board;
    const auto type = PanelGeometry::displayTypeFromCaption(display.toStdString());
    QVERIFY(type);
    const ProgramWindows windows =
        createProgramWindows(rig.link, &board, nullptr, {delayMs, *type, rom});
    // Declared after the rig and the board, so the main window is deleted before the link and the
    // board it was given.
    const std::unique_ptr<MainWindow> main(windows.main);
    // The chosen type writes nothing before the initialisation.
    QVERIFY(rig.log.isEmpty());
    main->initializeAtStart();

    // The pauses of the start-up already take the chosen delay.
    QVERIFY(rig.log.joined().contains(QStringLiteral("P %1").arg(delayMs)));
    // The choice has to arrive in three places: the link, the custom characters window and the bar
    // of the main window.
    QCOMPARE(rig.link.DelayMs(), float(delayMs));
    QCOMPARE(windows.custom->delayMs(), delayMs);
    QCOMPARE(main->delayPanel()->delayBar()->value(), delayMs);
    QCOMPARE(rig.link.display().rows(), type->rows);
    QCOMPARE(rig.link.display().columns(), type->columns);
    QCOMPARE(main->statusPanels()->panelText(0), QStringLiteral("Display:") + display);
    // The ROM is the link's, and the simulated module draws with it.
    QCOMPARE(rig.link.rom(), rom);
    QCOMPARE(board.controller().rom(), rom);
    const bool european = rom == CharacterRom::Variant::A02;
    QCOMPARE(main->statusPanels()->panelText(StatusPanels::Rom),
             european ? QStringLiteral("ROM:A02") : QStringLiteral("ROM:A00"));
}

void TestStartup::connectionWindowFollowsTheWiring_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QStringList>("lines");

    // The expected lists come from the schematics' own functions, so the test settles which list
    // the window shows and not how its lines are worded.
    QTest::newRow("4-bit") << "4bit" << fourBitLines();
    QTest::newRow("backpack at 0x3F") << "i2c@0x3F" << backpackLines({}, 0x3F);
}

void TestStartup::connectionWindowFollowsTheWiring()
{
    QFETCH(QString, wiring);
    QFETCH(QStringList, lines);

    std::string error;
    const std::optional<ModuleWiring> chosen = parseModuleWiring(wiring.toStdString(), &error);
    // A text that does not parse gives no value, and the parser's message then explains the
    // failure.
    QVERIFY2(chosen, error.c_str());
    // Reaching for the connection window makes it if it is not there yet, so the first call for a
    // set of windows also decides when its window is built.
    const auto listed = [](const ProgramWindows &windows) {
        return windows.connection->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
            ->toPlainText()
            .split(QLatin1Char('\n'));
    };

    // The wiring the start chose, and each change after.
    LcdRig rig;
    StartChoices choices;
    choices.wiring = *chosen;
    const ProgramWindows windows = createProgramWindows(rig.link, nullptr, nullptr, choices);
    const std::unique_ptr<MainWindow> main(windows.main);
    QCOMPARE(listed(windows), lines);
    // The change is made on the link alone; the open window has to follow without being told.
    rig.link.selectWiring(ModuleWiring());
    QCOMPARE(listed(windows), connectionLines());
    rig.link.selectWiring(*chosen);
    QCOMPARE(listed(windows), lines);

    // A window first asked for after a change lists the wiring of then.
    const ProgramWindows later = createProgramWindows(rig.link, nullptr, nullptr, choices);
    const std::unique_ptr<MainWindow> laterMain(later.main);
    // This comes before the first listed(later), since that call builds the window. Asked for
    // earlier, it would just repeat the case above.
    rig.link.selectWiring(ModuleWiring());
    QCOMPARE(listed(later), connectionLines());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
