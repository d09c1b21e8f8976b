#include "EmulatedLcdRig.h"
#include "bridge_protocol.h"
#include "hd44780/Instruction.h"
#include "lcd/TextSender.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// The rig with what the pins showed, for the pauses around E's edges.
struct EmulatedRig : EmulatedLcdRig {
    QStringList reports;
    std::uint64_t lastDataChange = 0;
    std::uint64_t enableRose = 0;
    std::uint64_t enableFell = 0;
    std::vector<std::uint64_t> gapCycles;   // latch to the next E rising
    std::vector<std::uint64_t> setUpCycles; // data change to E rising, per latch
    std::vector<std::uint64_t> highCycles;  // E high, per latch

    EmulatedRig()
    {
        bridge.setFailureReport(
            [this](const std::string &message) { reports << QString::fromStdString(message); });
        watch = [this](const EmulatedBoard::Pins &before, const EmulatedBoard::Pins &now,
                       std::uint64_t cycle) {
            if (now.data != before.data)
                lastDataChange = cycle;
            if (now.enable && !before.enable) {
                enableRose = cycle;
                setUpCycles.push_back(cycle - lastDataChange);
                if (enableFell > 0)
                    gapCycles.push_back(cycle - enableFell);
            }
            if (!now.enable && before.enable) {
                enableFell = cycle;
                highCycles.push_back(cycle - enableRose);
            }
        };
    }

    QString shown(int cells) const
    {
        QString text;
        for (int cell = 0; cell < cells; ++cell)
            text += QLatin1Char(char(lcd.ddram()[std::size_t(cell)]));
        return text;
    }
};

} // namespace

class TestBridgeEmulated : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpAndTextReachTheModule_data();
    void startUpAndTextReachTheModule();
    void textWithoutDelayKeepsTheModulesPace();
    void statusReadsTheBoardsInputs();

private:
    std::unique_ptr<EmulatedRig> connectedRig();
};

void TestBridgeEmulated::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(TAVELO_BRIDGE_FIRMWARE_HEX)))
        QSKIP("the bridge firmware is not built (install gcc-avr and avr-libc: "
              "scripts/install-deps)");
}

std::unique_ptr<EmulatedRig> TestBridgeEmulated::connectedRig()
{
    auto rig = std::make_unique<EmulatedRig>();
    std::string error;
    if (!rig->start(&error)) {
        qWarning("%s", error.c_str());
        return nullptr;
    }
    return rig;
}

void TestBridgeEmulated::startUpAndTextReachTheModule_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("hostSleeps");
    QTest::newRow("1 ms, host in step") << 1 << true;
    QTest::newRow("3 ms, host in step") << 3 << true;
    QTest::newRow("1 ms, all at once") << 1 << false;
    QTest::newRow("3 ms, all at once") << 3 << false;
}

void TestBridgeEmulated::startUpAndTextReachTheModule()
{
    QFETCH(int, delayMs);
    QFETCH(bool, hostSleeps);
    const std::unique_ptr<EmulatedRig> rig = connectedRig();
    QVERIFY(rig);
    rig->hostSleeps = hostSleeps;
    QCOMPARE(rig->bridge.identity().name, std::string("Tavelo bridge ATmega328P"));
    rig->link.setDelayMs(float(delayMs));
    rig->link.display().selectType({4, 16});

    rig->link.InitializeDisplay(InitVariant::StartUp);
    TextSender sender(rig->link);
    const QByteArray text("Hello, bridge!");
    sender.send(LcdText::fromBytes(text));
    QVERIFY(rig->bridge.finish());

    QCOMPARE(rig->reports, QStringList());
    QCOMPARE(rig->lcd.lostCount(), std::uint64_t(0));
    QVERIFY(rig->lcd.displayOn());
    QCOMPARE(rig->shown(int(text.size())), QString::fromLatin1(text));

    // Every latch was asked to pause after its byte; the eight of the
    // initialisation also while E is high. The text's E pulses last at least
    // the firmware's own minimum.
    const std::uint64_t asked = std::uint64_t(delayMs) * 1000 * EmulatedBoard::CyclesPerMicrosecond;
    const std::size_t latches = std::size_t(Instruction::InitSequence.size() + text.size());
    QCOMPARE(rig->setUpCycles.size(), latches);
    QCOMPARE(rig->highCycles.size(), latches);
    for (std::size_t i = 0; i < latches; ++i) {
        QVERIFY2(rig->setUpCycles[i] >= asked,
                 qPrintable(QStringLiteral("latch %1: %2 cycles").arg(i).arg(rig->setUpCycles[i])));
        const std::uint64_t high =
            i < Instruction::InitSequence.size() ? asked : EmulatedBoard::CyclesPerMicrosecond;
        QVERIFY2(rig->highCycles[i] >= high,
                 qPrintable(
                     QStringLiteral("latch %1: E high %2 cycles").arg(i).arg(rig->highCycles[i])));
    }
}

void TestBridgeEmulated::textWithoutDelayKeepsTheModulesPace()
{
    const std::unique_ptr<EmulatedRig> rig = connectedRig();
    QVERIFY(rig);
    rig->link.setDelayMs(2); // clear takes 1.52 ms
    rig->link.InitializeDisplay(InitVariant::StartUp);
    rig->link.display().selectType({2, 40});
    // At no delay the writes go out in full runs, and the board alone keeps
    // each byte 40 us from the one before.
    rig->link.setDelayMs(0);
    rig->gapCycles.clear();
    TextSender sender(rig->link);
    const QByteArray text("The quick brown fox jumps over the lazy");
    sender.send(LcdText::fromBytes(text));
    QVERIFY(rig->bridge.finish());
    QCOMPARE(rig->lcd.lostCount(), std::uint64_t(0));
    QCOMPARE(rig->shown(int(text.size())), QString::fromLatin1(text));
    QCOMPARE(rig->gapCycles.size(), std::size_t(text.size()));
    for (std::uint64_t gap : rig->gapCycles)
        QVERIFY2(gap >= BRIDGE_MIN_LATCH_GAP_US * EmulatedBoard::CyclesPerMicrosecond,
                 qPrintable(QString::number(gap)));
}

void TestBridgeEmulated::statusReadsTheBoardsInputs()
{
    const std::unique_ptr<EmulatedRig> rig = connectedRig();
    QVERIFY(rig);
    // Nothing on the inputs but their pull-ups: a port with nothing attached.
    QCOMPARE(rig->bridge.read(0x379), std::uint8_t(0x78));
    rig->bridge.write(0x378, 0x5A);
    QCOMPARE(rig->bridge.read(0x378), std::uint8_t(0x5A));
    QVERIFY(rig->bridge.finish());
    QCOMPARE(rig->pins.data, std::uint8_t(0x5A));
}

QTEST_GUILESS_MAIN(TestBridgeEmulated)
#include "tst_bridgeemulated.moc"
