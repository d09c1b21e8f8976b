/*
 * Drives the simulated display through the whole chain, from the link down to the recorded wire,
 * and checks what the timeline window shows of it. Each case selects a wiring, sends one
 * instruction and one character, refreshes the window, then reads its row names and the last latch
 * decoded from the wire. Going back to the default wiring must take the extra lanes away again.
 */
#include "lcd/LcdLink.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedLcdPort.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchText.h"
#include "timeline/WireRecorder.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/timeline/TimelineView.h"
#include "wiring/WiringAdapter.h"

#include <QTest>

namespace {

// The program's port as main() assembles it on the simulated backend: the
// link over the observed adapter, the wire below it recorded, and the
// window with the wire's lanes. Pauses move a fake clock on.
struct WireLanesRig {
    WireLanesRig()
    {
        observed.addObserver(&recorder);
        adapter.observeWire([this] { return nowUs; }, &wire, &wire);
        link.setPortLines(LcdLink::PortLines::Both);
        link.SetPortBase(ParallelPort::DefaultBase);
        // The recorder, the adapter and the simulated module are each told of a new wiring, so
        // that all three agree on which lines carry the byte.
        QObject::connect(&link, &LcdLink::wiringChanged, &link, [this](const ModuleWiring &w) {
            wire.setWiring(w);
            adapter.setWiring(w);
            io.setWiring(w);
        });
        window.showWire(wire);
    }

    QStringList rowNames() const
    {
        QStringList names;
        for (const TimelineRow &row : window.view()->rows())
            names << row.name;
        return names;
    }

    // The order of the members matters: each is built from ones above it, and the clock comes
    // first because the callbacks below read or advance it. The window, last here, is destroyed
    // first, before the recorders and the link it was given.
    std::uint64_t nowUs = 0;
    SimulatedLcdPort io{[this] { return nowUs; }};
    WiringAdapter adapter{&io, &io.backpack(), [this](std::chrono::microseconds us) {
                              nowUs += std::uint64_t(us.count());
                          }};
    ObservedPortIo observed{adapter, [this] { return nowUs; }};
    LcdLink link{observed, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     nowUs += std::uint64_t(us.count());
                 }};
    BusRecorder recorder;
    WireRecorder wire;
    BusTimelineWindow window{recorder, link, &io.board().controller()};
};

} // namespace

class TestWireLanes : public QObject {
    Q_OBJECT

private slots:
    void lanesFollowTheWiring_data();
    void lanesFollowTheWiring();
};

void TestWireLanes::lanesFollowTheWiring_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QStringList>("wireRows");
    QTest::addColumn<QString>("lastWireLatch");

    const QStringList lanes{"Wire DB7-4", "Wire E", "Wire RS", "Wire decoded"};
    QTest::newRow("8-bit: no wire") << "8bit" << QStringList() << QString();
    QTest::newRow("4-bit port") << "4bit" << lanes << "D _1 completes D 41 'A'";
    QTest::newRow("backpack") << "i2c" << lanes + QStringList{"I2C"} << "D _1 completes D 41 'A'";
}

void TestWireLanes::lanesFollowTheWiring()
{
    QFETCH(QString, wiring);
    QFETCH(QStringList, wireRows);
    QFETCH(QString, lastWireLatch);
    WireLanesRig rig;
    std::string error;
    rig.link.selectWiring(*parseModuleWiring(wiring.toStdString(), &error));
    rig.link.cycles(NoPause).instruction(0x28);
    // The clock stands still unless moved, so this sets the character well after the instruction,
    // which an HD44780 finishes in some tens of microseconds.
    rig.nowUs += 1000;
    rig.link.cycles(NoPause).data(0x41);
    rig.window.show();
    rig.window.refresh();

    const QStringList names = rig.rowNames();
    // With eight lines Busy is the last row, so nothing is left after it. Were Busy absent,
    // indexOf would give -1 and the whole list would be compared.
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("Busy")) + 1), wireRows);
    const std::deque<DecodedLatch> &latches = rig.window.wireReader()->decoder().latches();
    QCOMPARE(latches.empty() ? QString() : LatchText::label(latches.back()), lastWireLatch);
    // Drawn over the whole recording, with every lane.
    rig.window.fit();
    QVERIFY(!rig.window.view()->grab().isNull());

    // Back on eight lines, the wire's lanes go.
    rig.link.selectWiring(ModuleWiring{});
    // No refresh comes in between: the change of wiring alone has to update the rows.
    QCOMPARE(rig.rowNames().last(), QStringLiteral("Busy"));
}

QTEST_MAIN(TestWireLanes)
#include "tst_wirelanes.moc"
