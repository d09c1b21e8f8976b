/*
 * Clicks the buttons of the instruction group, by mouse or key, and compares the result with the
 * recorded bus writes, the tracked cursor and the status panels. The window is built anew for each
 * data row, with its start-up writes already cleared from the log. In the log "W" is a write to a
 * port with its value and "P" a pause, so one string checks values, order and timing together.
 * Tests that send shortcuts or Escape first show the window and wait until it is active, as the
 * focus and the shortcuts depend on that.
 */
#include "Latches.h"
#include "MainWindowRig.h"
#include "lcd/TextSender.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>

// The six buttons of the Instructions group: what each puts on the bus, what
// it does to the tracked cursor and the status bar, Stop, and Escape.
class TestInstructionPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionsAndAccelerators_data();
    void captionsAndAccelerators();
    void busLogs_data();
    void busLogs();
    void cursorAndPanels_data();
    void cursorAndPanels();
    void initDisplayShowsItsStateDuringThePauses();
    void stopWithAnEmptyBuffer();
    void escapeClicksClear_data();
    void escapeClicksClear();

private:
    // Holds both the window and its recording port; replaced for each row, so the cursor, the
    // panels and the log start from the same state.
    std::unique_ptr<MainWindowRig> m_rig;
};

void TestInstructionPanel::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestInstructionPanel::init()
{
    m_rig = std::make_unique<MainWindowRig>();
}

void TestInstructionPanel::cleanup()
{
    m_rig.reset();
}

void TestInstructionPanel::captionsAndAccelerators_data()
{
    QTest::addColumn<QString>("name");
    // The '&' stands before the accelerator, which need not be the first letter: "Sto&p" answers
    // to P and "I&nit Display" to N.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("accelerator");
    // False where a menu heading has the same letter: Alt and the letter open
    // the menu, and the button, still underlined, is reached by Tab and Space.
    QTest::addColumn<bool>("reachedByAlt");

    QTest::newRow("clear") << "clear"
                           << "&Clear" << int(Qt::Key_C) << true;
    QTest::newRow("home") << "home"
                          << "&Home" << int(Qt::Key_H) << false;
    QTest::newRow("instruction") << "instruction"
                                 << "&Instruction" << int(Qt::Key_I) << false;
    QTest::newRow("data") << "data"
                          << "&Data" << int(Qt::Key_D) << true;
    QTest::newRow("stop") << "stop"
                          << "Sto&p" << int(Qt::Key_P) << false;
    QTest::newRow("init display") << "init_display"
                                  << "I&nit Display" << int(Qt::Key_N) << true;
    QTest::newRow("send data") << "Button7"
                               << "&Send Data" << int(Qt::Key_S) << true;
}

void TestInstructionPanel::captionsAndAccelerators()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, accelerator);
    QFETCH(bool, reachedByAlt);

    auto *button = m_rig->find(qPrintable(name));
    QCOMPARE(button->text(), caption);
    // Caption and picture side by side, as the style lays them out, inside
    // the button's frame.
    QStyleOptionButton option;
    option.initFrom(button);
    // The style reports the room inside the frame, which depends on the style in use, so the test
    // holds no fixed margins.
    const int contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    // The '&' is removed because it takes no room on screen. A button with a picture needs the
    // picture's width plus a gap of 4: a 40 pixel caption and a 16 pixel picture need 60.
    const int needed = button->fontMetrics().horizontalAdvance(QString(caption).remove('&')) +
                       (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    QVERIFY2(needed <= contents, qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(contents)));
    // The Send Data button is excused from having a picture; the other buttons must have one.
    if (name != QLatin1String("Button7"))
        QVERIFY(!button->icon().isNull());

    MainWindow &window = m_rig->window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // The keys go to the window, not to the button, so that the shortcut has to find its own
    // target as it would for a user.
    QTest::keyClick(&window, Qt::Key(accelerator), Qt::AltModifier);
    if (reachedByAlt) {
        // An accelerator presses the button for a moment before the click.
        QTRY_COMPARE(clicks.count(), 1);
        return;
    }
    // The menu opens through the event loop, so the test polls for it. It is closed again with
    // Escape before the button is tried, because an open popup would take the keys.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Proves that Alt and the letter went to the menu alone. The Space below then shows the button
    // still works from the keyboard.
    QCOMPARE(clicks.count(), 0);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
}

void TestInstructionPanel::busLogs_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("log");

    // Builds the expected log of the initialisation from its bytes. Each byte takes three writes
    // (data, then 37A to 0C and back to 08) with a pause after each one, so eight bytes give 24
    // pauses.
    QString init;
    for (const char *byte : {"30", "30", "30", "38", "08", "01", "06", "0C"})
        init += QStringLiteral("W 378 %1 | P 10 | W 37A 0C | P 10 | W 37A 08 | P 10 | ")
                    .arg(QLatin1String(byte));
    // Cuts the " | " left over after the last step, since joined() puts separators only between
    // entries.
    init.chop(3);

    // From 0C to 08 only bit 04 changes, and its fall ends the strobe. Bit 08 stays set for an
    // instruction, while the data rows below have it clear. No "P" appears, so Clear and Home go
    // out without a pause.
    QTest::newRow("clear") << QStringList{"clear"} << "W 378 01 | W 37A 0C | W 37A 08";
    QTest::newRow("home") << QStringList{"home"} << "W 378 02 | W 37A 0C | W 37A 08";
    // There is no write to 378: the button only strobes whatever the data register holds.
    QTest::newRow("instruction latches the data register as it is")
        << QStringList{"instruction"} << "W 37A 0C | W 37A 08";
    // The first press writes 00 to 37A to switch to data, then 04, a pause and 00. The second
    // press starts at once with 04, because 37A already holds 00 from the first.
    QTest::newRow("data twice writes the same character twice")
        << QStringList{"data", "data"}
        << "W 37A 00 | W 37A 04 | P 10 | W 37A 00 | W 37A 04 | P 10 | W 37A 00";
    QTest::newRow("stop writes nothing") << QStringList{"stop"} << "";
    QTest::newRow("init display: 24 pauses") << QStringList{"init_display"} << init;
}

void TestInstructionPanel::busLogs()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, log);

    // A byte put into the data register by hand, as the port monitor would.
    LcdLink &link = m_rig->rig.link;
    // A value that none of the buttons writes, so it can be recognised afterwards. The log is
    // cleared next to keep this write out of the comparison.
    link.write(LcdWiring::Data, 0x80);
    m_rig->rig.log.clear();

    for (const QString &button : buttons)
        m_rig->click(qPrintable(button));
    QCOMPARE(m_rig->rig.log.joined(), log);
    // When no write to 378 is expected, the register must still hold the 80 put there above.
    if (!log.contains(QLatin1String("W 378")))
        QCOMPARE(m_rig->rig.io.value(0x378), std::uint8_t(0x80));
}

void TestInstructionPanel::cursorAndPanels_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("panels"); // row, column, state

    QTest::newRow("clear starts the model over")
        << "clear" << 1 << 0 << QStringList{"Row:1", "Column:0", "Sending Data"};
    // Row and column start over, but the state text stays as the test set it; of these four
    // buttons only the initialisation ends in "Ready".
    QTest::newRow("home starts the model over")
        << "home" << 1 << 0 << QStringList{"Row:1", "Column:0", "Sending Data"};
    QTest::newRow("init display starts the model over, ends Ready")
        << "init_display" << 1 << 0 << QStringList{"Row:1", "Column:0", "Ready"};
    // The latched byte is C3, which is 80 plus address 43. The second row starts at address 40, so
    // this is row 2, column 3. Rows count from 1 and columns from 0.
    QTest::newRow("instruction: the data register's byte moves the model")
        << "instruction" << 2 << 3 << QStringList{"Row:2", "Column:3", "Sending Data"};
}

void TestInstructionPanel::cursorAndPanels()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, panels);

    // As a send leaves them: row 3, column 7.
    m_rig->display().placeCursor(3, 7);
    // The panels are filled by hand to agree with the cursor placed above. Row 3 and column 7
    // occur in no expected result, so a panel that was not updated shows up.
    StatusPanels *status = m_rig->window.statusPanels();
    status->setPanelText(StatusPanels::Row, QStringLiteral("Row:3"));
    status->setPanelText(StatusPanels::Column, QStringLiteral("Column:7"));
    status->setPanelText(StatusPanels::State, QStringLiteral("Sending Data"));
    // Set DDRAM address 0x43, for the Instruction button to latch.
    m_rig->rig.link.PutData(0xC3);

    m_rig->click(qPrintable(button));
    QCOMPARE(m_rig->display().cursorRow(), row);
    QCOMPARE(m_rig->display().cursorColumn(), column);
    // None of the buttons may change the size of the display, even where the cursor starts over.
    QCOMPARE(m_rig->display().rows(), 4);
    QCOMPARE(m_rig->display().columns(), 16);
    // Compared as one list, so a failure points at the first panel that differs.
    QCOMPARE((QStringList{m_rig->panel(StatusPanels::Row), m_rig->panel(StatusPanels::Column),
                          m_rig->panel(StatusPanels::State)}),
             panels);
}

void TestInstructionPanel::initDisplayShowsItsStateDuringThePauses()
{
    QStringList states;
    // Called at each pause of the sequence, which makes it possible to see what the status bar
    // says while the click is still being handled. After the click the text would already be
    // "Ready".
    m_rig->rig.onPause = [&] { states << m_rig->panel(StatusPanels::State); };
    m_rig->click("init_display");
    // Eight bytes with three pauses each; the count also proves that the hook ran, so the next
    // check is not made on an empty list.
    QCOMPARE(states.size(), 24);
    // Leaves one entry if the text was the same at each pause. Any other text in between would
    // remain as a second entry.
    states.removeDuplicates();
    QCOMPARE(states, QStringList{"Initializing Display"});
}

void TestInstructionPanel::stopWithAnEmptyBuffer()
{
    TextGroup *text = m_rig->window.textGroup();
    // Loop is switched on first so that the test can see Stop switch it off.
    text->loopBox()->setChecked(true);
    m_rig->click("stop");
    // -1 is the position reported when no send is under way, here after a Stop with nothing to
    // stop.
    QCOMPARE(m_rig->window.sender().sendPosition(), -1);
    QVERIFY(!text->loopBox()->isChecked());

    // The next send starts from the first byte as always.
    m_rig->click("Button7");
    // The bytes are recovered from the recorded strobes and must be the whole default text, once.
    // A skipped first byte or a repeat would make the comparison fail.
    QCOMPARE(latchedBytes(m_rig->rig.log), TextGroup::DesignText);
}

void TestInstructionPanel::escapeClicksClear_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("clicksClear");

    // "clear" is in the list too, so Escape must work, and click just once, when the button
    // already has the focus.
    for (const char *button : {"clear", "home", "instruction", "data", "stop", "init_display"})
        QTest::addRow("focus on %s", button) << button << Qt::KeyboardModifiers() << true;
    QTest::newRow("focus in the text box") << "Edit2" << Qt::KeyboardModifiers() << true;
    QTest::newRow("focus on Loop") << "loop" << Qt::KeyboardModifiers() << true;
    // The shift control's Close lies further on in the window's order.
    for (const char *control :
         {"CheckBox1", "shpos", "left_shift_but", "right_shift_but", "CheckBox2", "BitBtn1"})
        QTest::addRow("focus on %s under the shift cover", control)
            << control << Qt::KeyboardModifiers() << true;
    // Escape counts only without a modifier; with one, neither a click nor a bus write may follow.
    QTest::newRow("with Shift") << "home" << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("with Ctrl") << "home" << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("with Alt") << "home" << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void TestInstructionPanel::escapeClicksClear()
{
    QFETCH(QString, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, clicksClear);

    MainWindow &window = m_rig->window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *target = window.findChild<QWidget *>(focus);
    target->setFocus();
    // Makes sure the control really took the focus, since otherwise the row would test Escape from
    // some other place.
    QCOMPARE(QApplication::focusWidget(), target);

    QAbstractButton *clear = m_rig->find("clear");
    QSignalSpy clearClicks(clear, &QAbstractButton::clicked);
    int focusedClicks = 0;
    // Counts clicks on the focused button, which Escape must not press. Clear itself is left out,
    // as its click is wanted and is counted by the spy.
    if (auto *button = qobject_cast<QAbstractButton *>(target); button && button != clear)
        connect(button, &QAbstractButton::clicked, this, [&] { ++focusedClicks; });

    QTest::keyClick(target, Qt::Key_Escape, modifiers);
    QCOMPARE(clearClicks.count(), clicksClear ? 1 : 0);
    QCOMPARE(focusedClicks, 0);
    // The log must be that of a single Clear, or empty when a modifier is held.
    QCOMPARE(m_rig->rig.log.joined(),
             clicksClear ? QStringLiteral("W 378 01 | W 37A 0C | W 37A 08") : QString());
}

QTEST_MAIN(TestInstructionPanel)
#include "tst_instructionpanel.moc"
