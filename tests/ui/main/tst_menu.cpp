#include "FakeUserInteraction.h"
#include "Latches.h"
#include "LcdRig.h"
#include "sim/LcdBoard.h"
#include "timeline/BusRecorder.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The menu bar and what its commands do: the bar as the user sees it, the
// dispatch of every caption, bad input, keyboard access, and Exit.
class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bar();
    void sideBarsFitTheirLists();
    void dispatch_data();
    void dispatch();
    void displayControlKeepsTheOtherBits_data();
    void displayControlKeepsTheOtherBits();
    void addressRefused_data();
    void addressRefused();
    void load_data();
    void load();
    void accessLetters_data();
    void accessLetters();
    void barSeparatorIsSkipped();
    void unappliedNumberIsRead();
    void exitEndsALoopedSend();
    void shiftControlSlidesTheCoverUp();

private:
    MainWindow *window() const { return m_windows.main; }
    MainMenu *menu() const { return window()->menu(); }
    QString panel(int index) const { return window()->statusPanels()->panelText(index); }
    NumberEdit *dataDecimalField() const
    {
        return window()->monitor()->field(MonitorGroup::dataDecimalField);
    }
    // What the panels and the model show, in one line.
    QString state() const;
    // Runs f, closing any error box it shows; returns the boxes' texts.
    QStringList closingErrorBoxes(const std::function<void()> &f);
    void showAndWait();

    std::unique_ptr<LcdRig> m_rig;
    std::unique_ptr<LcdBoard> m_board;
    BusRecorder m_recorder{64};
    ProgramWindows m_windows;
    // Given to the text group by the tests of Load.
    FakeUserInteraction m_user;
};

void TestMenu::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestMenu::init()
{
    m_user = {};
    m_rig = std::make_unique<LcdRig>();
    m_board = std::make_unique<LcdBoard>();
    m_windows = createProgramWindows(m_rig->link, m_board.get(), &m_recorder);
    m_windows.main->initializeAtStart();
    m_rig->log.clear();
}

void TestMenu::cleanup()
{
    delete m_windows.main;
    m_windows = {};
    m_board.reset();
    m_rig.reset();
}

QString TestMenu::state() const
{
    const DisplayModel &display = m_rig->link.display();
    QStringList checked;
    for (const char *caption : {"278h", "378h", "3BCh", "1x8", "2x16", "2x40", "4x16"}) {
        if (menu()->entry(QLatin1String(caption))->isChecked())
            checked << caption;
    }
    return QStringLiteral("%1 %2 %3 %4 | %5x%6 at %7,%8 | ticked %9")
        .arg(panel(StatusPanels::Display), panel(StatusPanels::Port), panel(StatusPanels::Row),
             panel(StatusPanels::Column))
        .arg(display.rows())
        .arg(display.columns())
        .arg(display.cursorRow())
        .arg(display.cursorColumn())
        .arg(checked.join(u' '));
}

QStringList TestMenu::closingErrorBoxes(const std::function<void()> &f)
{
    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << QStringLiteral("%1 [%2] %3")
                         .arg(box->windowTitle())
                         .arg(box->icon() == QMessageBox::Critical ? "error" : "other")
                         .arg(box->text());
            box->close();
        }
    });
    poll.start(10);
    f();
    return shown;
}

void TestMenu::showAndWait()
{
    window()->show();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void TestMenu::bar()
{
    // Headings with their access letters, "|" for the bar's separator; each
    // list as "side bar: entries", "-" for a separator line, a submenu as
    // "caption[entries]".
    QStringList headings;
    QStringList lists;
    for (QAction *action : menu()->actions()) {
        if (!action->menu()) {
            headings << QStringLiteral("|");
            continue;
        }
        headings << action->text();
        auto *list = qobject_cast<SideBarMenu *>(action->menu());
        QStringList entries;
        for (QAction *entry : list->actions()) {
            if (entry->isSeparator()) {
                entries << QStringLiteral("-");
            } else if (const QMenu *submenu = entry->menu()) {
                QStringList items;
                for (const QAction *item : submenu->actions())
                    items << (item->isSeparator() ? QStringLiteral("-") : item->text());
                entries << entry->text() + u'[' + items.join(u',') + u']';
            } else {
                entries << entry->text();
            }
        }
        lists << list->sideBarText() + QStringLiteral(": ") + entries.join(u',');
    }
    QCOMPARE(headings, (QStringList{"&File", "&Parallel Port Set Up", "&Lcd Set Up",
                                    "&Instructions", "|", "&Help"}));
    QCOMPARE(
        lists,
        (QStringList{
            "File: Load,State Machine,Schematic,Virtual LCD,Bus Timeline,Display Server,-,Exit",
            "Port SetUp: 278h,378h,3BCh",
            "Display Selection: 1x8,1x10,1x16,1x20,1x40,2x10,2x16,2x20,2x40,4x16,4x20,"
            "-,Character ROM[A00 (Japanese),A02 (European)],"
            "Wiring[8-bit Parallel,4-bit Parallel,I2C Backpack (PCF8574),-,Backlight]",
            "Instructions: Custom Graphics,Shift Control,-,Blinking ON,Blinking OFF,"
            "Cursor ON,Cursor OFF,Display ON,Display OFF,-,Initialize Display,Clear,"
            "Cursor Home,-,Write Data,Write Instruction,Set CGRAM Address,"
            "Set DDRAM Address",
            "Help: Help Topic,About",
        }));
    // Where the port and display type stand after start-up.
    QVERIFY(state().endsWith(QLatin1String("ticked 378h 4x16")));
}

void TestMenu::sideBarsFitTheirLists()
{
    const QFont font = SideBarMenu::sideBarFont();
    for (QAction *action : menu()->actions()) {
        auto *list = qobject_cast<SideBarMenu *>(action->menu());
        if (!list)
            continue;
        list->popup({0, 0});
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QString text = list->sideBarText();
        QVERIFY2(list->height() >= SideBarMenu::textHeight(text, font), qPrintable(text));
        // Entries start right of the strip.
        for (QAction *entry : list->actions())
            QVERIFY2(list->actionGeometry(entry).left() >= SideBarMenu::barWidth(font),
                     qPrintable(entry->text()));
        list->close();
    }
}

void TestMenu::dispatch_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("number"); // in dataDecimalField
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("state");

    // Before each row: display 4x16, port 378h, row 2 at column 5.
    const QString unchanged =
        QStringLiteral("Display:4x16 LPT:378h Row:2 Column:5 | 4x16 at 2,5 | ticked 378h 4x16");
    const auto instruction = [](const char *byte) {
        return QStringLiteral("W 378 %1 | W 37A 0C | W 37A 08").arg(QLatin1String(byte));
    };

    const struct {
        const char *caption;
        const char *shown;
    } windows[] = {
        {"Help Topic", "Form6"},         {"About", "About"},
        {"State Machine", "Form4"},      {"Schematic", "Form2"},
        {"Custom Graphics", "custom"},   {"Virtual LCD", "VirtualLcd"},
        {"Bus Timeline", "BusTimeline"}, {"Display Server", "DisplayServer"},
    };
    for (const auto &w : windows)
        QTest::addRow("%s shows %s", w.caption, w.shown) << w.caption << "0"
                                                         << "" << w.shown << unchanged;

    QTest::newRow("Shift Control writes nothing") << "Shift Control"
                                                  << "0"
                                                  << ""
                                                  << "" << unchanged;
    // Each of the six changes its own bit of the start-up's 0x0C (display
    // on, cursor off, blink off); displayControl() has them after each other.
    QTest::newRow("Blinking ON") << "Blinking ON"
                                 << "0" << instruction("0D") << "" << unchanged;
    QTest::newRow("Blinking OFF") << "Blinking OFF"
                                  << "0" << instruction("0C") << "" << unchanged;
    QTest::newRow("Cursor ON") << "Cursor ON"
                               << "0" << instruction("0E") << "" << unchanged;
    QTest::newRow("Cursor OFF") << "Cursor OFF"
                                << "0" << instruction("0C") << "" << unchanged;
    QTest::newRow("Display ON") << "Display ON"
                                << "0" << instruction("0C") << "" << unchanged;
    QTest::newRow("Display OFF") << "Display OFF"
                                 << "0" << instruction("08") << "" << unchanged;

    QString init;
    for (const char *byte : {"30", "30", "30", "38", "08", "01", "06", "0C"})
        init += QStringLiteral("W 378 %1 | P 10 | W 37A 0C | P 10 | W 37A 08 | P 10 | ")
                    .arg(QLatin1String(byte));
    init.chop(3);
    const QString home =
        QStringLiteral("Display:4x16 LPT:378h Row:1 Column:0 | 4x16 at 1,0 | ticked 378h 4x16");
    QTest::newRow("Initialize Display presses init_display") << "Initialize Display"
                                                             << "0" << init << "" << home;
    QTest::newRow("Clear presses clear: tracked cursor and panels start over")
        << "Clear"
        << "0" << instruction("01") << ""
        << "Display:4x16 LPT:378h Row:1 Column:0 | 4x16 at 1,0 | ticked 378h 4x16";
    QTest::newRow("Cursor Home presses home") << "Cursor Home"
                                              << "0" << instruction("02") << "" << home;
    QTest::newRow("Write Data presses data: the cursor moves on")
        << "Write Data"
        << "0"
        << "W 37A 00 | W 37A 04 | P 10 | W 37A 00"
        << ""
        << "Display:4x16 LPT:378h Row:2 Column:6 | 4x16 at 2,6 | ticked 378h 4x16";
    QTest::newRow("Write Instruction presses instruction") << "Write Instruction"
                                                           << "0"
                                                           << "W 37A 0C | W 37A 08"
                                                           << "" << unchanged;

    QTest::newRow("CGRAM address 3") << "Set CGRAM Address"
                                     << "3" << instruction("43") << "" << unchanged;
    QTest::newRow("CGRAM address 63, the last") << "Set CGRAM Address"
                                                << "63" << instruction("7F") << "" << unchanged;
    QTest::newRow("DDRAM address 64: second row")
        << "Set DDRAM Address"
        << "64" << instruction("C0") << ""
        << "Display:4x16 LPT:378h Row:2 Column:0 | 4x16 at 2,0 | ticked 378h 4x16";
    QTest::newRow("DDRAM address 127, the last")
        << "Set DDRAM Address"
        << "127" << instruction("FF") << ""
        << "Display:4x16 LPT:378h Row:4 Column:47 | 4x16 at 4,47 | ticked 378h 4x16";

    QTest::newRow("278h: no write")
        << "278h"
        << "0"
        << ""
        << ""
        << "Display:4x16 LPT:278h Row:2 Column:5 | 4x16 at 2,5 | ticked 278h 4x16";
    QTest::newRow("3BCh")
        << "3BCh"
        << "0"
        << ""
        << ""
        << "Display:4x16 LPT:3BCh Row:2 Column:5 | 4x16 at 2,5 | ticked 3BCh 4x16";
    QTest::newRow("378h again: no write, same text") << "378h"
                                                     << "0"
                                                     << ""
                                                     << "" << unchanged;

    // Every type starts over at row 1, column 0, on the controller too.
    for (const char *type : {"2x16", "1x8", "2x40", "4x16"})
        QTest::addRow("%s starts over at row 1", type)
            << type << "0" << instruction("02") << ""
            << QStringLiteral("Display:%1 LPT:378h Row:1 Column:0 | %1 at 1,0 | ticked 378h %1")
                   .arg(QLatin1String(type));

    // The ROM changes only what the codes look like.
    for (const char *rom : {"A02 (European)", "A00 (Japanese)"})
        QTest::addRow("%s: no write", rom) << rom << "0"
                                           << ""
                                           << "" << unchanged;

    for (const char *heading :
         {"File", "Parallel Port Set Up", "Lcd Set Up", "Instructions", "Help"})
        QTest::addRow("heading %s", heading) << heading << "0"
                                             << ""
                                             << "" << unchanged;
}

void TestMenu::dispatch()
{
    QFETCH(QString, caption);
    QFETCH(QString, number);
    QFETCH(QString, log);
    QFETCH(QString, shown);
    QFETCH(QString, state);

    DisplayModel &display = m_rig->link.display();
    display.placeCursor(2, 5);
    window()->statusPanels()->showCursor(2, 5);
    dataDecimalField()->setText(number);

    // An entry is triggered; a heading's list is opened and closed again.
    if (QAction *entry = menu()->entry(caption)) {
        entry->trigger();
    } else {
        SideBarMenu *list = menu()->list(caption);
        QVERIFY(list);
        list->popup({0, 0});
        list->close();
    }

    QCOMPARE(m_rig->log.joined(), log);
    QStringList visible;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != window() && !qobject_cast<QMenu *>(top))
            visible << top->objectName();
    }
    QCOMPARE(visible.join(u' '), shown);
    QCOMPARE(this->state(), state);
    QCOMPARE(panel(StatusPanels::Function), caption);
}

void TestMenu::displayControlKeepsTheOtherBits_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("cursor, then blink") << QStringList{"Cursor ON", "Blinking ON"} << "[0E][0F]";
    QTest::newRow("blink off keeps the cursor")
        << QStringList{"Cursor ON", "Blinking ON", "Blinking OFF"} << "[0E][0F][0E]";
    QTest::newRow("display off and on keeps cursor and blink")
        << QStringList{"Blinking ON", "Cursor ON", "Display OFF", "Display ON"}
        << "[0D][0F][0B][0F]";
    QTest::newRow("cursor off keeps the blink")
        << QStringList{"Blinking ON", "Cursor ON", "Cursor OFF"} << "[0D][0F][0D]";
    QTest::newRow("cursor on keeps a display that is off")
        << QStringList{"Display OFF", "Cursor ON"} << "[08][0A]";
    QTest::newRow("init sets the known state again")
        << QStringList{"Cursor ON", "Initialize Display", "Blinking ON"}
        << "[0E][30][30][30][38][08][01][06][0C][0D]";
}

void TestMenu::displayControlKeepsTheOtherBits()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, bytes);

    for (const QString &caption : captions)
        menu()->entry(caption)->trigger();
    QCOMPARE(latchedBytes(m_rig->log), bytes);
}

void TestMenu::addressRefused_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");

    QTest::newRow("CGRAM, empty field") << "Set CGRAM Address"
                                        << ""
                                        << "Set CGRAM Address: '' is not an address: 0 to 63";
    QTest::newRow("DDRAM, empty field") << "Set DDRAM Address"
                                        << ""
                                        << "Set DDRAM Address: '' is not an address: 0 to 127";
    // Past the memory, the address would wrap into another instruction.
    QTest::newRow("DDRAM 200") << "Set DDRAM Address"
                               << "200"
                               << "Set DDRAM Address: '200' is not an address: 0 to 127";
    QTest::newRow("DDRAM 128") << "Set DDRAM Address"
                               << "128"
                               << "Set DDRAM Address: '128' is not an address: 0 to 127";
    QTest::newRow("CGRAM 64") << "Set CGRAM Address"
                              << "64"
                              << "Set CGRAM Address: '64' is not an address: 0 to 63";
    QTest::newRow("CGRAM 2147483647")
        << "Set CGRAM Address"
        << "2147483647"
        << "Set CGRAM Address: '2147483647' is not an address: 0 to 63";
}

void TestMenu::addressRefused()
{
    QFETCH(QString, caption);
    QFETCH(QString, number);
    QFETCH(QString, message);

    dataDecimalField()->setText(number);
    window()->statusPanels()->showFunction(QStringLiteral("Clear"));
    const QStringList shown = closingErrorBoxes([&] { menu()->entry(caption)->trigger(); });
    QCOMPARE(shown, QStringList{QStringLiteral("Tavelo [error] ") + message});
    QVERIFY(m_rig->log.isEmpty());
    QCOMPARE(panel(StatusPanels::Function), QStringLiteral("Clear"));
}

void TestMenu::load_data()
{
    QTest::addColumn<QString>("file"); // "" cancels
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("function");

    QTest::newRow("loaded") << "a.txt"
                            << "from a file" << false << "Load";
    QTest::newRow("cancelled") << ""
                               << "kept" << false << "Load";
    QTest::newRow("failed: panel 6 kept") << "missing.txt"
                                          << "kept" << true << "About";
}

void TestMenu::load()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, errorBox);
    QFETCH(QString, function);

    QTemporaryDir dir;
    QFile a(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(a.open(QIODevice::WriteOnly) && a.write("from a file") > 0);
    a.close();
    TextGroup *group = window()->textGroup();
    group->textBox()->setPlainText(QStringLiteral("kept"));
    if (!file.isEmpty())
        m_user.filesToChoose << dir.filePath(file);
    group->setUserInteraction(m_user);
    window()->statusPanels()->showFunction(QStringLiteral("About"));

    menu()->entry("Load")->trigger();
    QCOMPARE(m_user.fileChoices, 1);
    QCOMPARE(m_user.errors.size(), errorBox ? 1 : 0);
    QCOMPARE(group->textBox()->toPlainText(), text);
    QCOMPARE(panel(StatusPanels::Function), function);
    QVERIFY(m_rig->log.isEmpty());
}

void TestMenu::accessLetters_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("heading");

    QTest::newRow("Alt+F") << int(Qt::Key_F) << "File";
    QTest::newRow("Alt+P, not Stop") << int(Qt::Key_P) << "Parallel Port Set Up";
    QTest::newRow("Alt+L") << int(Qt::Key_L) << "Lcd Set Up";
    QTest::newRow("Alt+I, not Instruction") << int(Qt::Key_I) << "Instructions";
    QTest::newRow("Alt+H, not Home") << int(Qt::Key_H) << "Help";
}

void TestMenu::accessLetters()
{
    QFETCH(int, letter);
    QFETCH(QString, heading);

    showAndWait();
    QTest::keyClick(window(), Qt::Key(letter), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), menu()->list(heading));
    QCOMPARE(panel(StatusPanels::Function), heading);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // No button took the letter as well.
    QVERIFY(m_rig->log.isEmpty());
}

void TestMenu::barSeparatorIsSkipped()
{
    showAndWait();
    QTest::keyClick(window(), Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), menu()->list("Instructions"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), menu()->list("Help"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);

    // The line stands between the two headings, drawn and not chosen by a click.
    QAction *separator = menu()->actions().at(4);
    QVERIFY(!separator->menu());
    const QRect line = menu()->actionGeometry(separator);
    QVERIFY(line.width() > 0);
    QVERIFY(line.left() >= menu()->actionGeometry(menu()->actions().at(3)).right());
    QVERIFY(line.right() <= menu()->actionGeometry(menu()->actions().at(5)).left());
    QTest::mouseClick(menu(), Qt::LeftButton, {}, line.center());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(panel(StatusPanels::Function), QStringLiteral("Help"));
}

void TestMenu::unappliedNumberIsRead()
{
    showAndWait();
    // Typed but not applied: the field stays out of the refresh while it is
    // being edited, and opening the menu does not end the editing.
    QTest::mouseClick(dataDecimalField(), Qt::LeftButton);
    dataDecimalField()->selectAll();
    QTest::keyClicks(dataDecimalField(), QStringLiteral("100"));
    QTest::qWait(20);
    QCOMPARE(dataDecimalField()->text(), QStringLiteral("100"));

    m_user.menuOpenWhenAsked = true;
    window()->textGroup()->setUserInteraction(m_user);

    SideBarMenu *list = menu()->list("Instructions");
    QTest::mouseClick(menu(), Qt::LeftButton, {},
                      menu()->actionGeometry(list->menuAction()).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), list);
    QTest::mouseClick(list, Qt::LeftButton, {},
                      list->actionGeometry(menu()->entry("Set DDRAM Address")).center());
    QTRY_COMPARE(panel(StatusPanels::Function), QStringLiteral("Set DDRAM Address"));
    QCOMPARE(m_rig->log.joined(), QStringLiteral("W 378 E4 | W 37A 0C | W 37A 08"));
    QVERIFY(!window()->monitor()->refreshFlag(MonitorGroup::dataDecimalField));

    // A choice closes the lists before its command runs.
    QTest::keyClick(window(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Opened from the keyboard, the list starts on its first entry.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    QTRY_COMPARE(panel(StatusPanels::Function), QStringLiteral("Load"));
    QVERIFY(!m_user.menuOpenWhenAsked);
}

void TestMenu::shiftControlSlidesTheCoverUp()
{
    SlidingPanel *cover = window()->shiftPanel()->cover();
    QCOMPARE(cover->raisedBy(), 0);
    menu()->entry(QStringLiteral("Shift Control"))->trigger();
    QVERIFY(cover->isMoving());
    QTRY_COMPARE(cover->raisedBy(), cover->moveLength());
    QCOMPARE(panel(StatusPanels::Function), QStringLiteral("Shift Control"));
}

void TestMenu::exitEndsALoopedSend()
{
    showAndWait();
    QSignalSpy closed(window(), &MainWindow::closed);
    TextGroup *group = window()->textGroup();
    group->textBox()->setPlainText(QStringLiteral("ab"));
    group->loopBox()->setChecked(true);

    // Chosen in the wait after the first pass.
    QTimer::singleShot(0, this, [&] {
        m_rig->log.append(QStringLiteral("exit"));
        menu()->entry("Exit")->trigger();
    });
    group->sendClicked();

    QCOMPARE(closed.count(), 1);
    QVERIFY(!window()->isVisible());
    QVERIFY(m_rig->link.ending().raised());
    QVERIFY(m_rig->log.entries().endsWith(QStringLiteral("exit")));
    QCOMPARE(m_rig->log.count(QStringLiteral("W 37A 04")), 2);
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
