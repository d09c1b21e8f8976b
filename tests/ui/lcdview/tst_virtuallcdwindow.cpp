/*
 * Tests the virtual LCD window from both ends: bytes, choices and link changes go in, and labels,
 * combo boxes, accessible text and sampled pixels are read back. WindowRig joins a bare
 * controller, a change notice and a window for the tests that need no link. The tests of the ROM,
 * the backlight and the hint after a send use a link too, and let changes arrive through it. After
 * feeding the controller of an existing window, a test either calls refresh, or notifies and waits
 * for the event loop to bring the window up to date.
 */
#include "ControllerScript.h"
#include "DisplayTypeCaption.h"
#include "FindControl.h"
#include "PaintCounter.h"
#include "SimulatedModuleRig.h"
#include "lcd/ChangeNotice.h"
#include "lcd/LcdLink.h"
#include "lcd/SimulatedRom.h"
#include "sim/LcdBoard.h"
#include "sim/SimulatedLcdPort.h"
#include "ui/lcdview/LcdPanel.h"
#include "ui/lcdview/PanelLayout.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/lcdview/WindowPlacement.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/TextGroup.h"
#include <QPlainTextEdit>
#include <QScrollBar>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Two lines of 5x8 dots, display on without cursor, clear, then increment. The trailing space is
// needed because further bytes are appended directly to this string.
const QString Init = QStringLiteral("I38 I0C I01 I06 ");

struct WindowRig {

    template <typename T> T *find(const char *name) const { return findControl<T>(&window, name); }
    QString label(const char *name) const { return find<QLabel>(name)->text(); }
    // Imitates a user's choice. setCurrentIndex alone does not emit activated, which Qt reserves
    // for user interaction, so the signal is emitted by hand after the index has changed.
    void choose(const char *comboName, const QString &item)
    {
        auto *box = find<QComboBox>(comboName);
        const int index = box->findText(item);
        // QVERIFY returns from this helper only: the test is marked as failed, but its caller runs
        // on.
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QStringList items(const char *comboName) const
    {
        QStringList texts;
        auto *box = find<QComboBox>(comboName);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    WindowRig() { window.followChanges(notice); }

    // The order of these members matters: the window is constructed with a reference to the
    // controller, so the controller comes first. Destruction runs in reverse, so the window goes
    // before the controller and the notice it follows.
    Hd44780 controller;
    ChangeNotice notice;
    VirtualLcdWindow window{controller, {4, 16}};
};

} // namespace

class TestVirtualLcdWindow : public QObject {
    Q_OBJECT

private slots:
    void captionAndControls();
    void followsTheDisplayType();
    void showsTheControllerState();
    void lostBytesGiveTheHint();
    void hintLastsUntilAClear_data();
    void hintLastsUntilAClear();
    void dotsReadableAtTheDefaultSize_data();
    void dotsReadableAtTheDefaultSize();
    void choicesReachTheModule();
    void romIsTheLinks_data();
    void romIsTheLinks();
    void glassLitUnlessBackpackLightIsOff();
    void noPaintWhileNothingChanges();
    void createdBesideTheMainWindow();
    void placeBeside_data();
    void placeBeside();
};

void TestVirtualLcdWindow::captionAndControls()
{
    WindowRig rig;
    QCOMPARE(rig.window.windowTitle(), QStringLiteral("Virtual LCD"));
    QCOMPARE(rig.window.objectName(), QStringLiteral("VirtualLcd"));
    // Qt quits when the last window with this attribute closes, so with it unset this window does
    // not keep the program running after the main window is gone.
    QVERIFY(!rig.window.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(rig.window.panel()->accessibleName(), QStringLiteral("LCD panel"));
    // The parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(rig.items("oscillator"), (QStringList{"270 kHz", "250 kHz", "190 kHz", "122 kHz"}));
    QCOMPARE(rig.find<QComboBox>("oscillator")->currentText(), QStringLiteral("270 kHz"));
    QCOMPARE(rig.items("characterRom"), (QStringList{"A00 (Japanese)", "A02 (European)"}));
    QCOMPARE(rig.items("moduleColour"), (QStringList{"Yellow-green", "Blue"}));
    QCOMPARE(rig.window.panel()->moduleColour(), ModuleColour::YellowGreen);
}

void TestVirtualLcdWindow::followsTheDisplayType()
{
    WindowRig rig;
    QCOMPARE(rig.window.panel()->displayType(), (PanelGeometry::DisplayType{4, 16}));
    rig.window.setDisplayType({2, 40});
    QCOMPARE(rig.window.panel()->displayType(), (PanelGeometry::DisplayType{2, 40}));
    // The description holds one text line per display row, padded with blanks to the full width,
    // so even an empty 2x40 display gives two lines of 40 characters.
    const QStringList rows = rig.window.panel()->accessibleDescription().split('\n');
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().size(), 40);
}

void TestVirtualLcdWindow::showsTheControllerState()
{
    WindowRig rig;
    QCOMPARE(rig.label("stateDisplay"), QStringLiteral("off"));
    // I0F overrides the I0C in Init and turns on the cursor and the blink. The two characters then
    // move the address from 0, where the clear left it, to 2.
    runScript(rig.controller, Init + "I0F D41 D42");
    rig.window.refresh();
    QCOMPARE(rig.label("stateDisplay"), QStringLiteral("on"));
    QCOMPARE(rig.label("stateCursor"), QStringLiteral("on"));
    QCOMPARE(rig.label("stateBlink"), QStringLiteral("on"));
    QCOMPARE(rig.label("stateAddress"), QStringLiteral("DDRAM 0x02"));
    QCOMPARE(rig.label("stateLines"), QStringLiteral("2 lines, 5x8 dots"));
    QCOMPARE(rig.label("stateLost"), QStringLiteral("0"));
    // The window is never shown here, so isVisible would be false in either case; isHidden tells
    // whether the label itself was hidden.
    QVERIFY(rig.find<QLabel>("lostHint")->isHidden());
}

void TestVirtualLcdWindow::lostBytesGiveTheHint()
{
    WindowRig rig;
    // Clear display keeps the controller busy for 1.52 ms: the bytes at
    // 100 and 200 microseconds are lost, the one at 2 ms is taken.
    rig.controller.latch(false, 0x01, 0);
    rig.controller.latch(true, 0x41, 100);
    rig.controller.latch(true, 0x42, 200);
    rig.controller.latch(true, 0x43, 2000);
    rig.window.refresh();
    QCOMPARE(rig.label("stateLost"), QStringLiteral("2"));
    QVERIFY(!rig.find<QLabel>("lostHint")->isHidden());
    QCOMPARE(rig.label("lostHint"),
             QStringLiteral("2 bytes arrived while the controller was busy: raise the delay"));
}

void TestVirtualLcdWindow::hintLastsUntilAClear_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hint");

    QTest::newRow("Clear clears it") << "clear" << false;
    QTest::newRow("Init Display clears it") << "init_display" << false;
    QTest::newRow("Home leaves it") << "home" << true;
}

void TestVirtualLcdWindow::hintLastsUntilAClear()
{
    QFETCH(QString, button);
    QFETCH(bool, hint);

    SimulatedModuleRig module(1);
    const ProgramWindows windows = createProgramWindows(module.link, &module.io.board());
    // Deletes the main window at the end of the test, and with it the virtual LCD window, which is
    // its child.
    const std::unique_ptr<MainWindow> mainWindow(windows.main);
    // Refreshes before handing out the label, so each check sees the controller's present state
    // without waiting for the event loop.
    const auto lostHint = [&] {
        windows.virtualLcd->refresh();
        return findControl<QLabel>(windows.virtualLcd, "lostHint");
    };
    // At delay 0 a send waits for nothing: a character comes while the
    // controller still executes the one before it.
    const Hd44780 &controller = module.io.board().controller();
    QCOMPARE(controller.lostCount(), 0u);
    windows.main->delayPanel()->delayBar()->setValue(0);
    windows.main->textGroup()->textBox()->setPlainText(QStringLiteral("AB"));
    clickControl(windows.main, "Button7");
    const std::uint64_t lost = controller.lostCount();
    QVERIFY(lost > 0);
    QVERIFY(!lostHint()->isHidden());

    // A user's hand takes longer than the controller to the next button,
    // and the delay is back at its default.
    module.nowUs += 100000;
    // The time step and the delay must both come before the click. Otherwise the bytes sent by the
    // button could be lost as well, and the count would no longer equal the saved one.
    windows.main->delayPanel()->delayBar()->setValue(10);
    clickControl(windows.main, qPrintable(button));
    QCOMPARE(!lostHint()->isHidden(), hint);
    // The count of every byte lost stays.
    QCOMPARE(controller.lostCount(), lost);
    // The state line goes on showing the total even in the rows where the hint has disappeared, so
    // the hint cannot depend on that total alone.
    QCOMPARE(findControl<QLabel>(windows.virtualLcd, "stateLost")->text(), QString::number(lost));
}

void TestVirtualLcdWindow::dotsReadableAtTheDefaultSize_data()
{
    QTest::addColumn<QString>("type");

    // The rows come from the table of display types itself, so a type added there is tested
    // without a change here.
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes) {
        // A named string, because c_str() must stay valid until newRow has taken the tag.
        const std::string caption = PanelGeometry::caption(type);
        QTest::newRow(caption.c_str()) << QString::fromStdString(caption);
    }
}

void TestVirtualLcdWindow::dotsReadableAtTheDefaultSize()
{
    QFETCH(QString, type);

    WindowRig rig;
    rig.window.setDisplayType(displayType(type));
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    // Repeats the fit with the panel's current size on each call, so the same lambda serves before
    // and after the resize.
    const auto dot = [&] {
        const PanelGeometry::DisplayType shown = rig.window.panel()->displayType();
        return PanelLayout::fit(rig.window.panel()->size(), shown.rows, shown.columns).dot();
    };
    const int atDefault = dot();
    QVERIFY2(atDefault >= LcdPanel::PreferredDot, qPrintable(QString::number(atDefault)));

    // The panel takes what the window gains.
    rig.window.resize(rig.window.size() * 2);
    // The layout passes the new size on to the panel through the event loop, so the check is
    // retried instead of made once.
    QTRY_VERIFY(dot() > atDefault);
}

void TestVirtualLcdWindow::choicesReachTheModule()
{
    WindowRig rig;
    runScript(rig.controller, Init + "D5C");
    rig.window.refresh();
    QVERIFY(rig.window.panel()->accessibleDescription().startsWith(QStringLiteral("\u00A5")));

    rig.choose("oscillator", QStringLiteral("122 kHz"));
    QCOMPARE(rig.controller.oscillatorKhz(), 122);
    rig.choose("moduleColour", QStringLiteral("Blue"));
    QCOMPARE(rig.window.panel()->moduleColour(), ModuleColour::Blue);
    // The ROM is not the window's own: without a link, choosing it changes
    // nothing.
    rig.choose("characterRom", QStringLiteral("A02 (European)"));
    QCOMPARE(rig.controller.rom(), CharacterRom::Variant::A00);
}

void TestVirtualLcdWindow::romIsTheLinks_data()
{
    QTest::addColumn<QString>("chosenInWindow"); // then selected on the link, if any
    QTest::addColumn<int>("selectedOnLink");     // -1: none
    QTest::addColumn<CharacterRom::Variant>("rom");

    const int none = -1;
    QTest::newRow("European chosen in the window")
        << "A02 (European)" << none << CharacterRom::Variant::A02;
    QTest::newRow("European selected on the link")
        << "" << int(CharacterRom::Variant::A02) << CharacterRom::Variant::A02;
    // The link's selection is made after the window's, and the later one wins.
    QTest::newRow("chosen in the window, then back on the link")
        << "A02 (European)" << int(CharacterRom::Variant::A00) << CharacterRom::Variant::A00;
}

// The window's ROM choice selects the link's ROM and shows it however it
// changes; the module, which follows the link, is drawn again with it.
void TestVirtualLcdWindow::romIsTheLinks()
{
    QFETCH(QString, chosenInWindow);
    QFETCH(int, selectedOnLink);
    QFETCH(CharacterRom::Variant, rom);

    SimulatedModuleRig module;
    Hd44780 &controller = module.io.board().controller();
    // The controller follows the link, not the window. A choice in the window therefore reaches
    // the controller only by way of the link, which is the path this test checks.
    followLinkRom(controller, module.link);
    runScript(controller, Init + "D5C");
    VirtualLcdWindow window(controller, {4, 16});
    window.followRom(module.link);
    auto *box = findControl<QComboBox>(&window, "characterRom");
    QCOMPARE(box->currentText(), QStringLiteral("A00 (Japanese)"));
    QVERIFY(window.panel()->accessibleDescription().startsWith(QStringLiteral("\u00A5")));

    if (!chosenInWindow.isEmpty()) {
        const int index = box->findText(chosenInWindow);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    if (selectedOnLink >= 0)
        module.link.selectRom(CharacterRom::Variant(selectedOnLink));

    // Link, controller, combo box and panel text must all agree. No refresh is called after the
    // choice, so the ROM change itself has to update the window.
    QCOMPARE(module.link.rom(), rom);
    QCOMPARE(controller.rom(), rom);
    const bool european = rom == CharacterRom::Variant::A02;
    QCOMPARE(box->currentText(),
             european ? QStringLiteral("A02 (European)") : QStringLiteral("A00 (Japanese)"));
    // Code 0x5C: a backslash in the European ROM, the yen sign in the Japanese.
    QCOMPARE(window.panel()->accessibleDescription().front(),
             european ? QChar(u'\\') : QChar(u'\u00A5'));
}

// Only a backpack has a line for the backlight; the glass follows the link
// as the backlight and the wiring change, and is drawn again.
void TestVirtualLcdWindow::glassLitUnlessBackpackLightIsOff()
{
    SimulatedModuleRig module;
    VirtualLcdWindow window(module.io.board().controller(), {2, 16});
    window.followBacklight(module.link);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto glass = [&window] {
        LcdPanel *panel = window.panel();
        // The rows and columns must match the display type given to the window above, or the
        // sampled point would belong to another layout.
        const QRect glassRect = PanelLayout::fit(panel->size(), 2, 16).glassRect();
        return panel->grab().toImage().pixelColor(glassRect.topLeft() + QPoint(1, 1));
    };
    const QColor lit = glass();
    module.link.setBacklight(false);
    QVERIFY2(window.panel()->backlight(), "eight data lines have no backlight line");
    ModuleWiring backpack;
    backpack.kind = ModuleWiring::Kind::Backpack;
    // The light was switched off while the wiring had no line for it. The link remembers that, so
    // changing to the backpack is enough to darken the glass.
    module.link.selectWiring(backpack);
    QVERIFY(!window.panel()->backlight());
    QVERIFY(glass().lightness() < lit.lightness() / 2);
    module.link.setBacklight(true);
    QVERIFY(window.panel()->backlight());
    QCOMPARE(glass(), lit);
}

// The window refreshes on the change notice; while there is none it must
// not cause a single paint anywhere in the window, nor keep a timer running
// unless the cursor blinks.
void TestVirtualLcdWindow::noPaintWhileNothingChanges()
{
    WindowRig rig;
    // I0E shows the cursor without the blink, so the display is not blank and still has nothing to
    // animate.
    const std::uint64_t time = runScript(rig.controller, Init + "I0E D48 D69");
    rig.notice.notify();
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    // Lets the paints from showing the window and from the first notice finish before the counter
    // is attached.
    QTest::qWait(5 * VirtualLcdWindow::RefreshIntervalMs);
    PaintCounter paints(&rig.window);
    QTest::qWait(15 * VirtualLcdWindow::RefreshIntervalMs);
    QCOMPARE(paints.count(), 0);
    const auto *blinkTimer = rig.window.findChild<QTimer *>(QStringLiteral("blinkTimer"));
    QVERIFY(!blinkTimer->isActive());

    // Each script starts at the time the previous one returned, so the controller's clock never
    // runs backwards.
    const std::uint64_t later = runScript(rig.controller, "D21", time);
    rig.notice.notify();
    // The notice leads to a refresh later, from the event loop, so the paint is waited for.
    QTRY_VERIFY(paints.count() > 0);
    QTest::qWait(5 * VirtualLcdWindow::RefreshIntervalMs);
    paints.reset();
    QTest::qWait(15 * VirtualLcdWindow::RefreshIntervalMs);
    QCOMPARE(paints.count(), 0);

    // The blink is the one thing that changes by itself.
    const std::uint64_t blinking = runScript(rig.controller, "I0F", later);
    rig.notice.notify();
    QTRY_VERIFY(blinkTimer->isActive());
    runScript(rig.controller, "I0E", blinking);
    rig.notice.notify();
    QTRY_VERIFY(!blinkTimer->isActive());
}

void TestVirtualLcdWindow::createdBesideTheMainWindow()
{
    SimulatedLcdPort io;
    // The wait function does nothing, since no check here depends on time passing.
    LcdLink link(io, [](std::chrono::microseconds, const ProgramEnding &) {});
    const ProgramWindows windows = createProgramWindows(link, &io.board());
    const std::unique_ptr<MainWindow> mainWindow(windows.main);
    VirtualLcdWindow *window = windows.virtualLcd;
    QVERIFY(window);
    QCOMPARE(window->parent(), mainWindow.get());
    // A child widget with a parent is normally embedded in it; this one must still be a window of
    // its own.
    QVERIFY(window->isWindow());
    QVERIFY(!window->isVisible());
    showProgramWindows(windows);
    QVERIFY(window->isVisible());

    // Without a board argument there is no simulated module, so the pointer to the virtual window
    // stays null.
    const ProgramWindows noModule = createProgramWindows(link);
    const std::unique_ptr<MainWindow> secondMain(noModule.main);
    QVERIFY2(!noModule.virtualLcd, "real ports have no virtual module to show");
}

void TestVirtualLcdWindow::placeBeside_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // The window to place is 700x300 and the gap is 8. The main frame ends at 100 + 600 = 700,
    // which gives x = 708, and 708 + 700 = 1408 is within 1920.
    QTest::newRow("room on the right")
        << QRect(100, 100, 600, 400) << QRect(0, 0, 1920, 1080) << QPoint(708, 100);
    // On the right, 1508 + 700 = 2208 exceeds 1920, so the window goes left: 900 - 8 - 700 = 192.
    QTest::newRow("room on the left only")
        << QRect(900, 100, 600, 400) << QRect(0, 0, 1920, 1080) << QPoint(192, 100);
    // The right would end at 1408, past 1280, and the left would start at -608. Below gives y =
    // 100 + 400 + 8 = 508, and the window ends at 808 of 1024.
    QTest::newRow("neither: below")
        << QRect(100, 100, 600, 400) << QRect(0, 0, 1280, 1024) << QPoint(100, 508);
    // Even below, 608 + 300 = 908 exceeds 600, so y is pulled back to 600 - 300 = 300 and the
    // window overlaps the main one.
    QTest::newRow("small screen: kept on it")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 300);
    // The limit is the screen's right edge, 1920 + 1920 = 3840, not its width: 2528 + 700 = 3228
    // fits.
    QTest::newRow("screen not at the origin")
        << QRect(1920, 0, 600, 400) << QRect(1920, 0, 1920, 1080) << QPoint(2528, 0);
}

void TestVirtualLcdWindow::placeBeside()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    // The leading :: is required, because inside the class the plain name means this test slot and
    // not the free function.
    QCOMPARE(::placeBeside(mainFrame, QSize(700, 300), available), expected);
}

QTEST_MAIN(TestVirtualLcdWindow)
#include "tst_virtuallcdwindow.moc"
