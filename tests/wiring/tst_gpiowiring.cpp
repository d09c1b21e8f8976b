/*
 * Runs the LCD link down to faked GPIO lines and checks what the lines do. A byte goes from the
 * link through an observing layer and the wiring adapter to the GPIO backend, whose sets land in
 * the fake, while the adapter also feeds a recorder. One test compares the order of the line
 * changes; the other puts the recording through the timing checks and reads the text back from it.
 * The fake's nanosecond clock is the one source of time, so no test sleeps.
 */
#include "FakeGpio.h"
#include "SendScript.h"
#include "Wirings.h"
#include "lcd/LcdLink.h"
#include "lcd/StartChoices.h"
#include "platform/GpioChips.h"
#include "platform/ObservedPortIo.h"
#include "timeline/LatchText.h"
#include "timeline/RecordingReader.h"
#include "timeline/WireRecorder.h"
#include "wiring/WiringAdapter.h"

#include <QTest>

namespace {

const std::string Chip0 = "/dev/gpiochip0";

// The program's link over the wiring adapter over the module's GPIO lines,
// everything timed by the fake's clock: its sets take callNs each, the
// backend's waits and the program's pauses what they ask for.
struct GpioRig {
    // lines must parse, since the result is dereferenced at once; an empty string gives the
    // default lines.
    GpioRig(const char *wiring, const char *lines, std::int64_t callNs = 0)
    {
        fake.addChip(Chip0, "pinctrl-bcm2711");
        fake.callNs = callNs;
        std::string error;
        map = *parseGpioLines(lines, &error);
        OpenedGpioPort opened = openGpioPort(Chip0, map, fake.calls());
        // Ends the whole run with the backend's message, as the adapter below needs a port to
        // write to.
        if (!opened.io)
            qFatal("%s", opened.error.c_str());
        gpio = std::move(opened.io);
        adapter = std::make_unique<WiringAdapter>(gpio.get(), nullptr, [this](auto us) {
            fake.nowNs += std::chrono::nanoseconds(us).count();
        });
        // Adapter, recorder and link each get the wiring separately, and all three must get the
        // same one.
        adapter->setWiring(wiringOf(wiring));
        wire.setWiring(wiringOf(wiring));
        adapter->observeWire(micros(), &wire, nullptr);
        observed = std::make_unique<ObservedPortIo>(*adapter, micros());
        link = std::make_unique<LcdLink>(*observed, [this](auto us, const ProgramEnding &) {
            fake.nowNs += std::chrono::nanoseconds(us).count();
        });
        link->setClock(micros());
        link->selectWiring(wiringOf(wiring));
        link->SetPortBase(ParallelPort::DefaultBase);
    }
    // Members are destroyed in reverse order, the recorder before the adapter, so the adapter has
    // to let go of it here.
    ~GpioRig() { adapter->stopObservingWire(&wire, nullptr); }

    MicrosClock micros()
    {
        // Whole microseconds, rounded down: 2500 ns reads as 2. The lambda holds this, so the rig
        // must stay where it was built.
        return [this] { return std::uint64_t(fake.nowNs / 1000); };
    }

    // Each set's changes as "rs=1 e=1", by the module's pin names.
    QStringList sets() const
    {
        QStringList sets;
        for (const auto &changed : fake.changes()) {
            QStringList names;
            for (const auto &[line, level] : changed) {
                for (const GpioLines::Pin &pin : map.pins()) {
                    if (unsigned(pin.line) == line)
                        names << QStringLiteral("%1=%2")
                                     .arg(QString::fromStdString(pin.name))
                                     .arg(level);
                }
            }
            sets << names.join(QLatin1Char(' '));
        }
        return sets;
    }

    // Declared first and so destroyed last, as the parts below reach the fake through its calls
    // and its clock.
    FakeGpio fake;
    GpioLines map;
    std::unique_ptr<GpioPortIo> gpio;
    std::unique_ptr<WiringAdapter> adapter;
    WireRecorder wire;
    std::unique_ptr<ObservedPortIo> observed;
    std::unique_ptr<LcdLink> link;
};

} // namespace

class TestGpioWiring : public QObject {
    Q_OBJECT

private slots:
    void lineSequences_data();
    void lineSequences();
    void recordedRunPassesTheTimingChecks_data();
    void recordedRunPassesTheTimingChecks();
};

void TestGpioWiring::lineSequences_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("script");
    // Only changes are listed. For D41 the nibble 4 sets d6, RS and a pulse follow, the nibble 1
    // gives d4=1 d6=0 and its own pulse, and at the end the lines return to the 4 of the program's
    // byte.
    QTest::addColumn<QStringList>("sets");

    // Lines for D0-D3 as well. Without them the first set for 0x41 shows d6=1 alone, as bit 0 has
    // no line to go to.
    const QString eight = QStringLiteral("d0=5,d1=6,d2=13,d3=19");
    // The lines start low: RS low, E low, the data lines 0.
    QTest::newRow("4-bit: RS, the high nibble, E pulse, the low nibble, E pulse")
        << "4bit"
        << ""
        << "D41"
        << QStringList{"d6=1", "rs=1", "e=1", "e=0", "d4=1 d6=0", "e=1", "e=0", "d4=0 d6=1"};
    QTest::newRow("4-bit: an instruction after data moves RS before E rises")
        << "4bit"
        << ""
        << "D41 I01"
        << QStringList{"d6=1", "rs=1", "e=1", "e=0", "d4=1 d6=0", "e=1", "e=0", "d4=0 d6=1",
                       "d6=0", "rs=0", "e=1", "e=0", "d4=1",      "e=1", "e=0", "d4=0"};
    QTest::newRow("4-bit with all eight lines: D3-D0 carry the program's low bits")
        << "4bit" << eight << "D41"
        << QStringList{"d0=1 d6=1", "rs=1", "e=1", "e=0", "d4=1 d6=0", "e=1", "e=0", "d4=0 d6=1"};
    QTest::newRow("8-bit: the byte, RS, one E pulse")
        << "8bit" << eight << "D41" << QStringList{"d0=1 d6=1", "rs=1", "e=1", "e=0"};
    // From 0x41 to 0x01 only bit 6 differs, so d0 does not appear again.
    QTest::newRow("8-bit: RS held after E falls, then the instruction's byte")
        << "8bit" << eight << "D41 I01"
        << QStringList{"d0=1 d6=1", "rs=1", "e=1", "e=0", "d6=0", "rs=0", "e=1", "e=0"};
    // The same list as without an R/W line; rw would be named here if it ever changed.
    QTest::newRow("R/W on a line stays low")
        << "4bit"
        << "rw=4"
        << "D41"
        << QStringList{"d6=1", "rs=1", "e=1", "e=0", "d4=1 d6=0", "e=1", "e=0", "d4=0 d6=1"};
}

void TestGpioWiring::lineSequences()
{
    QFETCH(QString, wiring);
    QFETCH(QString, lines);
    QFETCH(QString, script);
    QFETCH(QStringList, sets);

    GpioRig rig(qPrintable(wiring), qPrintable(lines));
    // Nothing is cleared before the script, so building the rig must not have changed a line.
    sendScript(*rig.link, script);
    QCOMPARE(rig.sets(), sets);
}

void TestGpioWiring::recordedRunPassesTheTimingChecks_data()
{
    QTest::addColumn<qint64>("callNs");

    // As fast as lines could change, and as a Raspberry Pi sets them.
    QTest::newRow("instant sets") << qint64(0);
    QTest::newRow("2 us a set") << qint64(2000);
}

void TestGpioWiring::recordedRunPassesTheTimingChecks()
{
    QFETCH(qint64, callNs);

    GpioRig rig("4bit", "", callNs);
    // The start-up's initialisation at the program's own step delay.
    rig.link->setDelayMs(float(StartChoices().delayMs));
    rig.link->InitializeDisplay(InitVariant::StartUp);
    // "Hi", a clear display, then "!". Clearing takes the controller far longer than a character,
    // so the last byte puts the wait after it to the test.
    sendScript(*rig.link, QStringLiteral("D48 D69 I01 D21"));

    // The wire's lanes, as the Bus Timeline reads them.
    RecordingReader reader(rig.wire.lines(), rig.wire.base(ParallelPort::DefaultBase), 270);
    reader.catchUp();
    // Collected as text, so that a failure names each latch, the check and the measured time.
    QStringList failed;
    for (const Violation &violation : reader.decoder().violations())
        failed << QStringLiteral("latch %1: %2 %3 ns")
                      .arg(violation.latch)
                      .arg(QString::fromLatin1(TimingCheck::name(violation.kind)))
                      .arg(violation.measuredNs);

    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral(", "))));
    QString text;
    // In 4 bits a character takes two latches, and leaving out the high half counts it once. The
    // text comes from the wire, not the display, so the clear after "Hi" removes nothing from it.
    for (const DecodedLatch &latch : reader.decoder().latches()) {
        if (latch.isData && latch.part != LatchPart::HighHalf)
            text += QChar(latch.value);
    }
    QCOMPARE(text, QStringLiteral("Hi!"));
}

QTEST_GUILESS_MAIN(TestGpioWiring)
#include "tst_gpiowiring.moc"
