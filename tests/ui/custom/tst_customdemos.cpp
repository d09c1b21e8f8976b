/*
 * Runs the demonstrations from start to stop and compares what they wrote, entry by entry, with
 * lists built by the helpers below. A start call comes back after its demonstration has ended, so
 * a test sets the rig's onWait first and acts from inside it: the number passed in says which wait
 * is under way, and there the test clicks Stop, sends a key, closes a window or tries a second
 * start. The port log, the waits and the status texts are then checked after the call. Entries
 * beginning with W are port writes, those with P are pauses.
 */
#include "CustomRig.h"
#include "CycleLog.h"
#include "ui/custom/DemoLauncher.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/InstructionPanel.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/SlidingPanel.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using Demo = CharacterDemos::Demo;

const QString Downloading = CharacterDemos::Downloading;
const QString Running = CharacterDemos::Running;
const QString Ready = CharacterDemos::Ready;

// The index into the characters is also the slot they are loaded into, 0 to 3, so a changed order
// would show up as a different log.
QStringList uploads(const CharacterDemos::Characters &characters)
{
    QStringList entries;
    for (int slot = 0; slot < 4; ++slot)
        entries << upload(slot, characters[std::size_t(slot)]);
    return entries;
}

// What follows the uploads, once, before the first turn. The lists go through withRsSetUp before
// they are compared, so a data strobe ending in 00 may stand directly before an instruction strobe
// starting with 0C.
QStringList shipScene()
{
    QStringList entries{"P 10"};
    entries << cycle(0x01, true, AllPauses) << cycle(0x00, false, AllPauses);
    for (int block = 0; block < 4; ++block) {
        // Each block puts 20 on the data port once and strobes it twice, so the four blocks make
        // eight blanks from four data writes.
        entries << "W 378 20"
                << "W 37A 04"
                << "P 10"
                << "W 37A 00"
                << "P 10"
                << "W 37A 04";
        // The second strobe of the last block has no pause while it is high; the first three
        // blocks have one.
        if (block < 3)
            entries << "P 10";
        entries << "W 37A 00"
                << "P 10";
    }
    entries << cycle(0x01, false, AllPauses)
            << cycle(0x02, false, PauseAfterByte | PauseWhileEnabled)
            << cycle(0x03, false, AllPauses) << "P 10"
            << "W 378 1C";
    // The last byte written stays on the data port. The turns that follow strobe it again and
    // again without writing it anew, which is why ShipTurn holds control writes alone.
    return entries;
}

// Control values 0C and 08 frame an instruction, 04 and 00 a data byte; the strobe is the 04 bit
// going up and down.
const QStringList ShipTurn{"W 37A 0C", "P 10", "W 37A 08"};

// The main window's buttons with its delay at 0.
const QStringList DataPress{"W 37A 04", "P 0", "W 37A 00"};
const QStringList InstructionPress{"W 37A 0C", "W 37A 08"};

// Two delays meet in this list: P 10 is the window's own, P 0 the one inside a press of the main
// window's Data button. It holds only if the main delay was set to 0 before the start.
QStringList roundFigureScene()
{
    QStringList entries{"P 10"};
    entries << cycle(0x01, true, AllPauses);
    for (int cell = 0; cell < 80; ++cell)
        entries << "W 378 02" << DataPress;
    // The same byte 02 that filled the 80 cells as a character now goes out as an instruction. The
    // control writes, 0C instead of 04, are what tells the two apart.
    entries << "W 378 02" << InstructionPress << "P 10";
    entries << "W 378 03" << DataPress << "P 10";
    for (int blank = 0; blank < 4; ++blank) {
        entries << "W 378 20" << DataPress;
        // Pauses stand between the blanks and not after the last: four blanks, three pauses.
        if (blank < 3)
            entries << "P 10";
    }
    return entries;
}

// Five strobes make one turn: 01 as data, 10 and 1C as instructions, 00 as data and 10 as an
// instruction. The middle pause falls between writing 1C and strobing it, so the order of these
// entries matters.
QStringList roundFigureTurn()
{
    return QStringList{"W 378 01"} + DataPress + QStringList{"P 10", "W 378 10"} +
           InstructionPress + QStringList{"W 378 1C", "P 10"} + InstructionPress +
           QStringList{"W 378 00"} + DataPress + QStringList{"P 10", "W 378 10"} + InstructionPress;
}

QStringList times(int n, const QStringList &entries)
{
    QStringList all;
    for (int i = 0; i < n; ++i)
        all << entries;
    return all;
}

} // namespace

// The two demonstrations on a recording port: their exact writes, their
// waits and status texts, the ways to stop them (Stop, Esc, Alt+S, closing
// the window, the program ending), and one started inside the other.
class TestCustomDemos : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row too, so no row sees the log, waits or panel
    // positions of the one before.
    void init() { m_rig = std::make_unique<CustomRig>(); }
    void cleanup() { m_rig.reset(); }

    void shipDemo();
    void roundFigureDemo();
    void pictureClickStartsNothing();
    void stopKeys_data();
    void stopKeys();
    void aSecondDemoWaitsWhileOneRuns();
    void closing_data();
    void closing();

private:
    CustomCharactersWindow *window() const { return m_rig->window(); }
    // Blocks until the demonstration is over. Without an onWait that stops it, the loop would have
    // nothing in the test to end it.
    void start(Demo demo) const
    {
        demo == Demo::Ship ? window()->startShipDemo() : window()->startRoundFigureDemo();
    }
    SlidingPanel *panel(Demo demo) const
    {
        return (demo == Demo::Ship ? window()->shipDemo() : window()->roundFigureDemo())->panel();
    }
    // Keys and shortcuts need an active window. A failed QVERIFY is recorded but leaves just this
    // helper; the calling test goes on.
    void showActive() const
    {
        window()->show();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    std::unique_ptr<CustomRig> m_rig;
};

void TestCustomDemos::shipDemo()
{
    // Stop is pressed in the third wait, the second one under Running. The turn under way is still
    // finished, so waits 2 and 3 account for the two turns expected in the log.
    m_rig->onWait = [this](int wait) {
        if (wait == 3)
            m_rig->click("BitBtn9");
    };
    window()->startShipDemo();

    QCOMPARE(m_rig->rig.log.joined(),
             withRsSetUp(uploads(CharacterDemos::ShipCharacters) + shipScene() + times(2, ShipTurn))
                 .join(QStringLiteral(" | ")));
    QCOMPARE(m_rig->waits, QStringList({"100 " + Downloading, "100 " + Running, "100 " + Running}));
    QCOMPARE(m_rig->statuses, QStringList({Downloading, Running, Ready}));
    QCOMPARE(window()->status()->text(), Ready);
    QVERIFY(!window()->demos().DemoRunning());
    // The grid and all three columns hold the last character.
    QCOMPARE(window()->bitmap().rowValues(), CharacterDemos::ShipCharacters[3]);
    // 16, 10 and 10000 are the same first row in decimal, hex and binary.
    QCOMPARE(m_rig->find<NumberEdit>("dec1")->text(), QStringLiteral("16"));
    QCOMPARE(m_rig->find<NumberEdit>("hex1")->text(), QStringLiteral("10"));
    QCOMPARE(m_rig->find<NumberEdit>("bin1")->text(), QStringLiteral("10000"));
    QCOMPARE(m_rig->disagreement(), QString());
}

void TestCustomDemos::roundFigureDemo()
{
    // The main window's buttons pause with its delay, the window's own
    // cycles with the delay it took at start.
    m_rig->windows.main->delayPanel()->delayBar()->setValue(0);
    // The demonstration runs the main window's Data and Instruction handlers
    // itself; the buttons, like everything else that writes the port, wait.
    InstructionPanel *panel = m_rig->windows.main->instructions();
    QStringList enabledInWaits;
    // The lambda holds references to this function's locals, which works because the waits happen
    // inside the start call below. Each wait notes three enabled states as digits, so "0 0 0"
    // means all three buttons were off.
    m_rig->onWait = [&](int wait) {
        enabledInWaits << QStringLiteral("%1 %2 %3")
                              .arg(panel->dataButton()->isEnabled())
                              .arg(panel->instructionButton()->isEnabled())
                              .arg(m_rig->find("BitBtn1")->isEnabled());
        if (wait == 3)
            m_rig->click("BitBtn10");
    };
    window()->startRoundFigureDemo();

    QCOMPARE(m_rig->rig.log.joined(), withRsSetUp(uploads(CharacterDemos::RoundFigureCharacters) +
                                                  roundFigureScene() + times(2, roundFigureTurn()))
                                          .join(QStringLiteral(" | ")));
    QCOMPARE(enabledInWaits, QStringList(3, QStringLiteral("0 0 0")));
    QVERIFY(panel->dataButton()->isEnabled());
    QVERIFY(m_rig->find("BitBtn1")->isEnabled());
    QCOMPARE(m_rig->statuses, QStringList({Downloading, Running, Ready}));
    QCOMPARE(window()->bitmap().rowValues(), CharacterDemos::RoundFigureCharacters[3]);
    QCOMPARE(m_rig->disagreement(), QString());
}

void TestCustomDemos::pictureClickStartsNothing()
{
    showActive();
    // The pictures lie on the panels, so these clicks show that a picture does not hand its click
    // on to the panel beneath.
    QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("Image2")), Qt::LeftButton);
    QVERIFY(m_rig->waits.isEmpty());
    QVERIFY(m_rig->rig.log.isEmpty());
    QCOMPARE(window()->status()->text(), CustomCharactersWindow::StartStatus);

    // Beside the picture the panel starts its demonstration.
    m_rig->onWait = [this](int wait) {
        if (wait == 2)
            m_rig->click("BitBtn9");
    };
    QTest::mouseClick(panel(Demo::Ship), Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(m_rig->statuses, QStringList({Downloading, Running, Ready}));
}

void TestCustomDemos::stopKeys_data()
{
    QTest::addColumn<Demo>("demo");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // How far the first demonstration's panel stands up in the end.
    QTest::addColumn<int>("movRaised");

    // Esc presses the second Stop: the first panel stays up over nothing,
    // its Stop uncovered until pressed.
    QTest::newRow("Esc, demo 1") << Demo::Ship << int(Qt::Key_Escape) << Qt::KeyboardModifiers()
                                 << 100;
    QTest::newRow("Esc, demo 2") << Demo::RoundFigure << int(Qt::Key_Escape)
                                 << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Alt+S, demo 1")
        << Demo::Ship << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
    QTest::newRow("Alt+S, demo 2")
        << Demo::RoundFigure << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
}

void TestCustomDemos::stopKeys()
{
    QFETCH(Demo, demo);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, movRaised);

    showActive();
    // Runs inside the demonstration's own wait. The limit of 10 keeps a key that does nothing from
    // hanging the test; the count of waits below then reports it.
    m_rig->onWait = [&](int wait) {
        if (wait == 2) {
            QTest::keyClick(window(), Qt::Key(key), modifiers);
            // A shortcut presses its button with a short animation.
            QTest::qWait(300);
        } else if (wait > 10)
            window()->demos().stop(); // the key failed; end the test
    };
    start(demo);
    QCOMPARE(m_rig->waits.size(), 2);
    QCOMPARE(window()->status()->text(), Ready);
    // Polled, since the panels slide back over time. The first must also have come to rest, or 100
    // could be a value read in passing.
    QTRY_COMPARE(panel(Demo::Ship)->raisedBy(), movRaised);
    QTRY_COMPARE(panel(Demo::RoundFigure)->raisedBy(), 0);
    QVERIFY(!panel(Demo::Ship)->isMoving());
    if (movRaised) {
        // Alt+S now belongs to the uncovered Stop.
        QTest::keyClick(window(), Qt::Key_S, Qt::AltModifier);
        QTest::qWait(300);
        QTRY_COMPARE(panel(Demo::Ship)->raisedBy(), 0);
    }
}

void TestCustomDemos::aSecondDemoWaitsWhileOneRuns()
{
    // The second start is called from within the first demonstration's wait, nested in its call.
    // Had it run, it would have added waits and port writes of its own.
    m_rig->onWait = [this](int wait) {
        if (wait == 2)
            window()->startRoundFigureDemo();
        else if (wait == 3)
            m_rig->click("BitBtn9");
    };
    window()->startShipDemo();

    // The second cover's click in the first one's turn started nothing.
    QCOMPARE(m_rig->waits.size(), 3);
    QCOMPARE(m_rig->statuses, QStringList({Downloading, Running, Ready}));
    QCOMPARE(window()->demos().runs(Demo::Ship), 0);
    QCOMPARE(window()->demos().runs(Demo::RoundFigure), 0);
    // The expected log is the one of a ship demonstration running alone for two turns, so even a
    // single write by the second would fail here.
    QCOMPARE(m_rig->rig.log.joined(),
             withRsSetUp(uploads(CharacterDemos::ShipCharacters) + shipScene() + times(2, ShipTurn))
                 .join(QStringLiteral(" | ")));
}

void TestCustomDemos::closing_data()
{
    QTest::addColumn<Demo>("demo");
    QTest::addColumn<bool>("program");

    QTest::newRow("window, demo 1") << Demo::Ship << false;
    QTest::newRow("window, demo 2") << Demo::RoundFigure << false;
    QTest::newRow("program, demo 1") << Demo::Ship << true;
    QTest::newRow("program, demo 2") << Demo::RoundFigure << true;
}

void TestCustomDemos::closing()
{
    QFETCH(Demo, demo);
    QFETCH(bool, program);

    m_rig->windows.main->show();
    window()->show();
    // Takes the length of the log just after the close, so that later writes can be told from
    // earlier ones. It stays -1 if wait 2 never comes.
    qsizetype written = -1;
    m_rig->onWait = [&](int wait) {
        if (wait == 2) {
            if (program)
                m_rig->windows.main->close();
            else
                window()->close();
            written = m_rig->rig.log.entries().size();
        } else if (wait > 10) {
            window()->demos().stop(); // the close failed; end the test
        }
    };
    start(demo);

    QCOMPARE(window()->demos().runs(demo), 0);
    if (program) {
        // Ended at once: nothing more reached the port.
        QVERIFY(m_rig->rig.link.ending().raised());
        QCOMPARE(m_rig->waits.size(), 2);
        QCOMPARE(m_rig->rig.log.entries().size(), written);
        QCOMPARE(m_rig->statuses, QStringList({Downloading, Running}));
    } else {
        // As its Stop would: the turn under way ends, then the loop.
        QVERIFY(!window()->isVisible());
        QCOMPARE(m_rig->waits.size(), 2);
        // Here the log must have grown since the close, while the program's end above must leave
        // it at the same length.
        QVERIFY(m_rig->rig.log.entries().size() > written);
        QCOMPARE(m_rig->statuses, QStringList({Downloading, Running, Ready}));
        QTRY_COMPARE(panel(demo)->raisedBy(), 0);
    }
}

QTEST_MAIN(TestCustomDemos)
#include "tst_customdemos.moc"
