/*
 * Drives an LcdLink in a test rig and compares its log with an expected trace, in which "W 37A 08"
 * is a write of 08 to port 37A and "P 10" a pause of 10 ms. The tables hold the operation as a
 * function, which the matching test runs after setting port base and delay. Besides single cycles,
 * the tests cover the wait for a busy controller, pauses shared with message handling, the
 * initialisation sequence, the port registers and stopping in mid-cycle. The expected traces
 * depend on the level RS was left at, so each row needs a fresh rig.
 */
#include "DisplayTypeCaption.h"
#include "LcdRig.h"
#include "lcd/TextSender.h"

#include <QTest>

// The bus cycles as the exact sequence of port writes and pauses they make.
class TestBusCycles : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so no RS level, busy time or log entry carries over from the row
    // before.
    void init() { m_rig = std::make_unique<LcdRig>(); }

    void cycles_data();
    void cycles();
    void initialisation_data();
    void initialisation();
    void setPortBase_data();
    void setPortBase();
    void endingStopsAtThePause_data();
    void endingStopsAtThePause();
    void waitsForTheBusyController_data();
    void waitsForTheBusyController();
    void messagesInAPauseKeepItWhole();

private:
    std::unique_ptr<LcdRig> m_rig;
};

void TestBusCycles::cycles_data()
{
    using Cycle = std::function<void(LcdLink &, BusLog &)>;
    QTest::addColumn<Cycle>("cycle");
    QTest::addColumn<QString>("expected");

    // The port starts with RS high (control 00), as after a data cycle: an
    // instruction first sets RS low with E low (W 37A 08), so that RS is
    // steady before E rises; a cycle that keeps RS raises E at once.
    QTest::newRow("instruction, no pause")
        << Cycle([](LcdLink &l, BusLog &) { l.WriteInstruction(0x01); })
        << "W 378 01 | W 37A 08 | W 37A 0C | W 37A 08";
    QTest::newRow("instruction, pause after byte")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(PauseAfterByte).instruction(0xC0); })
        << "W 378 C0 | P 10 | W 37A 08 | W 37A 0C | W 37A 08";
    QTest::newRow("instruction, all pauses")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(AllPauses).instruction(0x38); })
        << "W 378 38 | P 10 | W 37A 08 | W 37A 0C | P 10 | W 37A 08 | P 10";
    // Clearing the log leaves only the second cycle in the trace. RS is already low there, so no
    // separate 08 comes before 0C.
    QTest::newRow("instruction after instruction keeps RS") << Cycle([](LcdLink &l, BusLog &log) {
        l.WriteInstruction(0x01);
        log.clear();
        l.WriteInstruction(0x02);
    }) << "W 378 02 | W 37A 0C | W 37A 08";
    // On the control port 08 holds RS low and 04 raises E. Going from instruction to data
    // therefore needs 00 first, then 04 and 00 for the strobe.
    QTest::newRow("data after instruction sets RS high first")
        << Cycle([](LcdLink &l, BusLog &log) {
               l.WriteInstruction(0x80);
               log.clear();
               l.cycles(PauseAfterByte).data(0x41);
           })
        << "W 378 41 | P 10 | W 37A 00 | W 37A 04 | W 37A 00";
    QTest::newRow("instruction after data sets RS low first") << Cycle([](LcdLink &l, BusLog &log) {
        l.cycles().data(0x41);
        log.clear();
        l.cycles(PauseWhileEnabled).instruction(0x01);
    }) << "W 378 01 | W 37A 08 | W 37A 0C | P 10 | W 37A 08";
    QTest::newRow("data, pause after byte")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(PauseAfterByte).data(0x41); })
        << "W 378 41 | P 10 | W 37A 04 | W 37A 00";
    QTest::newRow("data, pause while enabled")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(PauseWhileEnabled).data(0x41); })
        << "W 378 41 | W 37A 04 | P 10 | W 37A 00";
    QTest::newRow("data, pause after latch")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(PauseAfterLatch).data(0x7A); })
        << "W 378 7A | W 37A 04 | W 37A 00 | P 10";
    // A strobe writes nothing to the data port; it latches whatever byte already stands there.
    QTest::newRow("strobe instruction")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles().strobeInstruction(); })
        << "W 37A 08 | W 37A 0C | W 37A 08";
    QTest::newRow("strobe data, pause while enabled")
        << Cycle([](LcdLink &l, BusLog &) { l.cycles(PauseWhileEnabled).strobeData(); })
        << "W 37A 04 | P 10 | W 37A 00";
    // A window's own delay replaces DelayMs at every pause point it names.
    QTest::newRow("instruction, own delay")
        << Cycle([](LcdLink &l, BusLog &) { l.cyclesPacedBy(3.9f, AllPauses).instruction(0x40); })
        << "W 378 40 | P 3 | W 37A 08 | W 37A 0C | P 3 | W 37A 08 | P 3";
    // Both named pauses last 25 ms and the link's own 10 ms does not appear. The pause after the
    // latch was not asked for, so the trace ends on the write of 00.
    QTest::newRow("data, own delay, two pauses") << Cycle([](LcdLink &l, BusLog &) {
        l.cyclesPacedBy(25, PauseAfterByte | PauseWhileEnabled).data(0x1F);
    }) << "W 378 1F | P 25 | W 37A 04 | P 25 | W 37A 00";
    // A delay of 0 still logs its pause as P 0. The second strobe changes from instruction to data
    // and so sets RS high first, and a plain Pause() is logged like those within a cycle.
    QTest::newRow("strobes, own delay") << Cycle([](LcdLink &l, BusLog &) {
        l.cyclesPacedBy(0, PauseWhileEnabled).strobeInstruction();
        l.cyclesPacedBy(7, PauseWhileEnabled).strobeData();
        l.Pause(7);
    }) << "W 37A 08 | W 37A 0C | P 0 | W 37A 08 | W 37A 00 | W 37A 04 | P 7 | W 37A 00 | P 7";
}

void TestBusCycles::cycles()
{
    QFETCH(std::function<void(LcdLink &, BusLog &)>, cycle);
    QFETCH(QString, expected);

    // Choosing the port writes nothing, so the trace starts with the cycle itself.
    m_rig->link.SetPortBase(0x378);
    // The source of each "P 10" above. Rows that use cyclesPacedBy() show their own value instead,
    // where 3.9 ms appears as P 3.
    m_rig->link.setDelayMs(10);
    cycle(m_rig->link, m_rig->log);
    QCOMPARE(m_rig->log.joined(), expected);
}

void TestBusCycles::waitsForTheBusyController_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<std::function<void(LcdLink &)>>("cycles");
    QTest::addColumn<QString>("expected");

    using Cycles = std::function<void(LcdLink &)>;
    // The trace of Clear on a fresh rig, where RS must first go low. Nothing was sent before it,
    // so it contains no wait.
    const QString clear = QStringLiteral("W 378 01 | W 37A 08 | W 37A 0C | W 37A 08 | ");
    // Busy times at the slowest oscillator offered, 122 kHz: 1.52 ms and
    // 37 us at 270 kHz become 3364 us and 82 us.
    QTest::newRow("an instruction right after Clear") << 10 << Cycles([](LcdLink &l) {
        l.WriteInstruction(0x01);
        l.WriteInstruction(0x0C);
    }) << clear + "W 378 0C | P 3364us | W 37A 0C | W 37A 08";
    // The wait falls between writing the second byte and raising E. A character needs only the
    // short busy time, 82 us, against 3364 us after Clear.
    QTest::newRow("a character right after a character") << 10 << Cycles([](LcdLink &l) {
        l.cycles().data('A');
        l.cycles().data('B');
    }) << "W 378 41 | W 37A 04 | W 37A 00 | W 378 42 | P 82us | W 37A 04 | W 37A 00";
    // The 1 ms step pause counts towards the busy time: 3364 - 1000 = 2364 us remain, and they are
    // waited after RS is set and before E rises.
    QTest::newRow("a step delay shorter than the busy time is made up")
        << 1 << Cycles([](LcdLink &l) {
               l.WriteInstruction(0x01);
               l.cycles(PauseAfterByte).data('A');
           })
        << clear + "W 378 41 | P 1 | W 37A 00 | P 2364us | W 37A 04 | W 37A 00";
    // The 10 ms with E high outlast the 3364 us, and the controller latches only as E falls, so no
    // extra wait is added.
    QTest::newRow("the pause while Enable is high counts") << 10 << Cycles([](LcdLink &l) {
        l.WriteInstruction(0x01);
        l.cycles(PauseWhileEnabled).strobeData();
    }) << clear + "W 37A 00 | W 37A 04 | P 10 | W 37A 00";
    // The cycle names a pause point and the delay is 0, so P 0 is logged and the busy time is not
    // made up.
    QTest::newRow("a delay of 0 waits for nothing") << 0 << Cycles([](LcdLink &l) {
        l.WriteInstruction(0x01);
        l.cycles(PauseAfterByte).data('A');
    }) << clear + "W 378 41 | P 0 | W 37A 00 | W 37A 04 | W 37A 00";
    // This cycle names no pause point, so the delay setting has no say and the full 3364 us are
    // waited.
    QTest::newRow("a step of no delay waits at delay 0 too") << 0 << Cycles([](LcdLink &l) {
        l.WriteInstruction(0x01);
        l.cycles().strobeInstruction();
    }) << clear + "P 3364us | W 37A 0C | W 37A 08";
}

// Only the logged pauses count as time here (no clock): the link waits
// before a latch for what is left of the previous byte's busy time.
void TestBusCycles::waitsForTheBusyController()
{
    QFETCH(int, delay);
    QFETCH(std::function<void(LcdLink &)>, cycles);
    QFETCH(QString, expected);

    m_rig->link.setClock({});
    m_rig->link.SetPortBase(0x378);
    m_rig->link.setDelayMs(float(delay));
    cycles(m_rig->link);
    QCOMPARE(m_rig->log.joined(), expected);
}

// An activity's pause handles the window's messages first and sleeps only
// the rest; a board that times the pauses itself is told each one whole.
void TestBusCycles::messagesInAPauseKeepItWhole()
{
    LcdLink &link = m_rig->link;
    link.SetPortBase(0x378);
    link.setDelayMs(10);
    link.setClock({});
    QStringList board;
    link.setBoardPause(
        [&](std::chrono::microseconds length) { board << BusLog::pauseEntry(length); });
    // Reports that handling messages took 7000 us of each pause, which leaves 10 - 7 = 3 ms to
    // sleep: the P 3 below.
    link.setEventPump([](std::chrono::microseconds) { return std::chrono::microseconds(7000); });
    // Has to stay alive during both cycles, since the pump takes its share of a pause only while
    // an activity runs.
    const LcdLink::Activity sending(link, LinkActivity::Sending);
    link.cycles(PauseAfterByte).data('A');
    link.cycles(PauseAfterByte).instruction(0x01);
    QCOMPARE(m_rig->log.joined(),
             QStringLiteral("W 378 41 | P 3 | W 37A 04 | W 37A 00 | "
                            "W 378 01 | P 3 | W 37A 08 | W 37A 0C | W 37A 08"));
    // The board hears the full 10 ms for each pause, although the log shows only 3 ms slept.
    QCOMPARE(board, (QStringList{"P 10", "P 10"}));
}

void TestBusCycles::initialisation_data()
{
    QTest::addColumn<InitVariant>("variant");
    QTest::addColumn<float>("delay");
    QTest::addColumn<QString>("expected");

    // The first step sets RS low first: the port starts with it high.
    const QString fullStep =
        QStringLiteral("W 378 %1 | P %2 | %3W 37A 0C | P %2 | W 37A 08 | P %2");
    // Same as the full step but without the pause after the latch.
    const QString shortStep = QStringLiteral("W 378 %1 | P %2 | %3W 37A 0C | P %2 | W 37A 08");
    // Function set 30 three times, then 38 for two lines, display off, clear, entry mode with
    // increment, and display on without a cursor.
    const QStringList bytes{"30", "30", "30", "38", "08", "01", "06", "0C"};

    for (const int delay : {10, 0}) {
        QStringList button;
        QStringList startUp;
        for (int step = 0; step < bytes.size(); ++step) {
            // Later steps find RS already low, so only the first one carries the extra write.
            const QString setUp = step == 0 ? QStringLiteral("W 37A 08 | ") : QString();
            // The arguments fill %1 with the byte, %2 with the delay at all its places and %3 with
            // the RS write, so their order matters.
            button << fullStep.arg(bytes[step]).arg(delay).arg(setUp);
            // The start-up variant leaves out the last pause in the first, second and eighth
            // steps.
            const bool shortened = step < 2 || step == 7;
            startUp << (shortened ? shortStep : fullStep).arg(bytes[step]).arg(delay).arg(setUp);
        }
        QTest::addRow("button variant, delay %d", delay)
            << InitVariant::Button << float(delay) << button.join(QStringLiteral(" | "));
        QTest::addRow("start-up variant, delay %d", delay)
            << InitVariant::StartUp << float(delay) << startUp.join(QStringLiteral(" | "));
    }
}

void TestBusCycles::initialisation()
{
    QFETCH(InitVariant, variant);
    QFETCH(float, delay);
    QFETCH(QString, expected);

    m_rig->link.SetPortBase(0x378);
    m_rig->link.setDelayMs(delay);
    m_rig->link.InitializeDisplay(variant);
    QCOMPARE(m_rig->log.joined(), expected);
    // Eight steps of three pauses make 24; the start-up variant drops three of them, leaving 21.
    QCOMPARE(m_rig->log.count(QStringLiteral("P ")), variant == InitVariant::Button ? 24 : 21);
    // Each step writes the byte, E high and E low: 8 x 3 = 24, plus one write that first sets RS
    // low.
    QCOMPARE(m_rig->log.count(QStringLiteral("W ")), 25);
}

void TestBusCycles::setPortBase_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("control");

    QTest::newRow("0x378") << 0x378 << 0x379 << 0x37A;
    QTest::newRow("0x278") << 0x278 << 0x279 << 0x27A;
    // The registers follow the base in order: status at base + 1, control at base + 2.
    QTest::newRow("0x3BC") << 0x3BC << 0x3BD << 0x3BE;
}

void TestBusCycles::setPortBase()
{
    QFETCH(int, base);
    QFETCH(int, status);
    QFETCH(int, control);

    LcdLink &link = m_rig->link;
    link.SetPortBase(base);
    QCOMPARE(link.PortBase(), base);
    QCOMPARE(int(link.registerAddress(LcdWiring::Data)), base);
    QCOMPARE(int(link.registerAddress(LcdWiring::Status)), status);
    QCOMPARE(int(link.registerAddress(LcdWiring::Control)), control);
    QVERIFY2(m_rig->log.isEmpty(), "choosing a port writes nothing");

    link.WriteInstruction(0x01);
    // An instruction ends with RS and E low, so its last write shows which control port is in use.
    // toUpper() turns a base such as 3be into the log's 3BE.
    QCOMPARE(m_rig->log.entries().constLast(),
             QStringLiteral("W %1 08").arg(control, 3, 16).toUpper());
}

void TestBusCycles::endingStopsAtThePause_data()
{
    QTest::addColumn<std::function<void(LcdLink &)>>("operation");
    // Counts pauses from 1. With 0 the hook never raises the flag, because its counter is already
    // 1 at the first pause.
    QTest::addColumn<int>("endAtPause");
    QTest::addColumn<QString>("expected");

    QTest::newRow("data, ending after the byte")
        << std::function<void(LcdLink &)>([](LcdLink &l) { l.cycles(AllPauses).data(0x41); }) << 1
        << "W 378 41 | P 10";
    // The second pause falls while E is high. The cycle stops right there, so the closing 08 is
    // not written.
    QTest::newRow("instruction, ending with E high")
        << std::function<void(LcdLink &)>([](LcdLink &l) { l.cycles(AllPauses).instruction(0x38); })
        << 2 << "W 378 38 | P 10 | W 37A 08 | W 37A 0C | P 10";
    // The first step takes three pauses, so the fourth is the one after the second step's byte.
    QTest::newRow("initialisation, ending in its second step")
        << std::function<void(LcdLink &)>(
               [](LcdLink &l) { l.InitializeDisplay(InitVariant::Button); })
        << 4 << "W 378 30 | P 10 | W 37A 08 | W 37A 0C | P 10 | W 37A 08 | P 10 | W 378 30 | P 10";
    QTest::newRow("text pass, ending after the first character")
        << std::function<void(LcdLink &)>([](LcdLink &l) {
               // Sets the type on the model directly; selecting it through the link would write a
               // return home into the trace.
               l.display().selectType(displayType(QStringLiteral("4x16")));
               TextSender sender(l);
               sender.send(LcdText::fromBytes("ABCDEF\r\n"));
           })
        << 1 << "W 378 41 | P 10";
    QTest::newRow("already ending: nothing at all")
        << std::function<void(LcdLink &)>([](LcdLink &l) {
               // The flag is raised before either cycle starts, so not even the data byte reaches
               // the port.
               l.ending().raise();
               l.cycles(AllPauses).data(0x41);
               l.cycles(AllPauses).strobeInstruction();
           })
        << 0 << "";
}

// Once the program is ending a pause returns and the cycle under way writes
// nothing more, so the trace ends on a whole record and E is not strobed.
void TestBusCycles::endingStopsAtThePause()
{
    QFETCH(std::function<void(LcdLink &)>, operation);
    QFETCH(int, endAtPause);
    QFETCH(QString, expected);

    LcdLink &link = m_rig->link;
    link.SetPortBase(0x378);
    link.setDelayMs(10);
    int pauses = 0;
    // The hook refers to local variables of this function, so it must not run after the function
    // returns; init() puts a new rig in place before the next row.
    m_rig->onPause = [&] {
        if (++pauses == endAtPause)
            link.ending().raise();
    };
    operation(link);
    QCOMPARE(m_rig->log.joined(), expected);
}

QTEST_GUILESS_MAIN(TestBusCycles)
#include "tst_buscycles.moc"
