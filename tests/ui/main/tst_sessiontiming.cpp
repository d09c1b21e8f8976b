/*
 * Runs one scripted session on a simulated module and checks the timing of the port traffic it
 * causes. A DecodingObserver on the rig's observed port passes what it sees to a LatchDecoder,
 * which collects the latches and the violations among them. The test reads both back at the end,
 * and describe() turns violations into the failure message. The observer has to be attached before
 * the windows initialise the module, or the start-up's writes would go unchecked.
 */
#include "DisplayTypeCaption.h"
#include "FindControl.h"
#include "SimulatedModuleRig.h"
#include "lcd/MessageWait.h"
#include "lcd/TextSender.h"
#include "platform/PortObserver.h"
#include "text/LcdText.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchDecoder.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"

#include <QTest>

namespace {

// The Bus Timeline's decoder, fed as the window feeds it.
struct DecodingObserver : PortObserver {
    void portAccessed(const PortAccess &access) override
    {
        decoder.feed(
            {access.micros, access.address, access.value, access.kind == PortAccess::Read});
    }
    LatchDecoder decoder;
};

QString describe(const LatchDecoder &decoder)
{
    QStringList lines;
    for (const Violation &v : decoder.violations()) {
        // v.latch is a running number, not an index: with firstNumber() at 5, latch 7 sits at
        // index 2. This holds as long as the latch is still among those the decoder keeps.
        const DecodedLatch &latch = decoder.latches()[std::size_t(v.latch - decoder.firstNumber())];
        lines << QStringLiteral("latch %1 (%2 %3): %4 %5 ns, needs %6 ns")
                     .arg(v.latch)
                     .arg(latch.isData ? "D" : "I")
                     .arg(latch.value, 2, 16, QLatin1Char('0'))
                     .arg(TimingCheck::name(v.kind))
                     .arg(v.measuredNs)
                     .arg(v.limitNs);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// A whole session of the program's own cycles on the simulated module, read
// by the timeline's checks: at a step delay of 1 ms or more none of its
// writes breaks the datasheet's timing.
class TestSessionTiming : public QObject {
    Q_OBJECT

private slots:
    void wholeSession_data();
    void wholeSession();
};

void TestSessionTiming::wholeSession_data()
{
    QTest::addColumn<int>("delayMs");
    for (const int delay : {1, 2, 10, 50})
        QTest::addRow("delay %d ms", delay) << delay;
}

void TestSessionTiming::wholeSession()
{
    QFETCH(int, delayMs);

    // A microsecond passes at each write, as on a real port.
    SimulatedModuleRig module(1);
    DecodingObserver observer;
    module.observed.addObserver(&observer);
    ProgramWindows windows = createProgramWindows(module.link, &module.io.board());
    // Declared after the module and the observer, so the window is deleted before the link and the
    // port it works on.
    const std::unique_ptr<MainWindow> main(windows.main);
    module.link.setDelayMs(float(delayMs));
    windows.main->initializeAtStart();

    for (const PanelGeometry::DisplayType &type : PanelGeometry::DisplayTypes) {
        module.link.display().selectType(type);
        windows.main->sender().send(LcdText::fromBytes("Hello\r\nWorld, line two\r\n"));
    }
    clickControl(windows.main, "right_shift_but");
    clickControl(windows.main, "left_shift_but");

    CustomCharactersWindow *custom = windows.custom.get();
    custom->takeDelayMs(delayMs);
    custom->UploadSlot(0);
    int waits = 0;
    // This wait returns at once. The count is not reset between the two demonstrations, so stop()
    // comes at waits 3, 6, 9 and so on.
    custom->demos().setWait([&](MessageWait &) {
        if (++waits % 3 == 0)
            custom->demos().stop();
        return true;
    });
    custom->startShipDemo();
    custom->startRoundFigureDemo();

    module.observed.removeObserver(&observer);
    // An idle decoder would report no violations either, so the number of latches first shows that
    // the session reached the observer.
    QVERIFY(observer.decoder.latches().size() > 400);
    QCOMPARE(module.io.board().controller().lostCount(), std::uint64_t(0));
    QVERIFY2(observer.decoder.violations().empty(), qPrintable(describe(observer.decoder)));
}

QTEST_MAIN(TestSessionTiming)
#include "tst_sessiontiming.moc"
