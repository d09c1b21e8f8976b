/*
 * Checks that the simulated display ends up the same whichever way it is wired, and that
 * initialising it brings it into step from three different states. Each rig sends the link's
 * writes through an observing layer and the adapter into the simulated module, whose controller
 * the tests then read directly. The 8-bit rig is the reference for the 4-bit and backpack ones.
 * One microsecond counter is the clock for a whole rig: pauses add to it and the module reads it.
 */
#include "Wirings.h"
#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "panel/PanelImage.h"
#include "platform/ObservedPortIo.h"
#include "sim/Hd44780.h"
#include "sim/SimulatedLcdPort.h"
#include "wiring/WiringAdapter.h"

#include <QTest>

namespace {

// The program's link, through the adapter, on the simulated module wired as
// given. Every pause, the link's and the adapter's, moves a fake clock on,
// so the module's busy times are checked exactly and nothing sleeps.
struct WiredModuleRig {
    explicit WiredModuleRig(const ModuleWiring &wiring)
    {
        // Module and adapter must be told the same wiring, and the link gets it through choices;
        // otherwise bits would arrive on the wrong pins.
        module.setWiring(wiring);
        adapter.setWiring(wiring);
        StartChoices choices;
        choices.delayMs = 1;
        choices.display = {2, 16};
        choices.wiring = wiring;
        link.startUp(choices);
    }

    // Declared first, so that it is set before the lambdas below can be called and outlives the
    // parts that hold them.
    std::uint64_t nowUs = 0;
    SimulatedLcdPort module{[this] { return nowUs; }};
    WiringAdapter adapter{&module, &module.backpack(), [this](std::chrono::microseconds us) {
                              nowUs += std::uint64_t(us.count());
                          }};
    ObservedPortIo observed{adapter, [this] { return nowUs; }};
    LcdLink link{observed, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     nowUs += std::uint64_t(us.count());
                 }};

    const Hd44780 &controller() const { return module.board().controller(); }

    // Start-up, a text over both rows, a custom character shown, a shift.
    void useAsAUserWould()
    {
        link.initializeAtStart();
        TextSender sender(link);
        sender.send(sender.prepare(u"Hello\nWorld", false));
        // A custom character takes eight bytes, so address 8 is the first row of character 1, the
        // code shown after the loop.
        link.cycles(AllPauses).instruction(Instruction::setCgramAddress(8));
        // Eight rows of five dots each: 0x0E is 01110 and 0x1F is 11111.
        for (const std::uint8_t row : {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00})
            link.cycles(AllPauses).data(row);
        link.putCharacter(0x01, AllPauses);
        link.cycles(AllPauses).instruction(Instruction::shift(true, true));
    }
};

} // namespace

class TestWiredModule : public QObject {
    Q_OBJECT

private slots:
    void sameModuleWhateverTheWiring_data();
    void sameModuleWhateverTheWiring();
    void initialisationResynchronises_data();
    void initialisationResynchronises();
    void backpackAnswersOnlyAtItsAddress();
};

void TestWiredModule::sameModuleWhateverTheWiring_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::newRow("4-bit parallel") << "4bit";
    QTest::newRow("backpack, common map") << "i2c@0x27";
    QTest::newRow("backpack at 0x3F, another map")
        << "i2c@0x3F:rs=4,rw=5,e=6,bl=7,d4=0,d5=1,d6=2,d7=3";
}

void TestWiredModule::sameModuleWhateverTheWiring()
{
    QFETCH(QString, wiring);
    // Each rig has its own clock and both get the same input, so a difference between them comes
    // from the wiring.
    WiredModuleRig eightBit(wiringOf("8bit"));
    WiredModuleRig wired(wiringOf(qPrintable(wiring)));
    eightBit.useAsAUserWould();
    wired.useAsAUserWould();

    const Hd44780 &expected = eightBit.controller();
    const Hd44780 &actual = wired.controller();
    QCOMPARE(actual.lostCount(), 0u);
    // The interface width has to differ from the reference, so it is checked by itself. No nibble
    // left waiting means that the halves came in pairs.
    QVERIFY(actual.fourBitInterface());
    QVERIFY(!actual.nibblePending());
    QCOMPARE(actual.ddram(), expected.ddram());
    QCOMPARE(actual.cgram(), expected.cgram());
    QCOMPARE(actual.addressCounter(), expected.addressCounter());
    QCOMPARE(actual.displayShift(), expected.displayShift());
    QCOMPARE(actual.twoLines(), expected.twoLines());
    QCOMPARE(actual.displayOn(), expected.displayOn());
    const PanelGeometry::DisplayType type{2, 16};
    QVERIFY(PanelImage::of(actual, type, false) == PanelImage::of(expected, type, false));
    // Two equal but empty displays would pass the comparisons above. The second row starts at
    // address 0x40.
    QCOMPARE(actual.ddramAt(0x00), std::uint8_t('H'));
    QCOMPARE(actual.ddramAt(0x40), std::uint8_t('W'));
}

// The module as the program may find it: fresh from power-on (8 bits), in
// 4 bits and in step, in 4 bits with a high nibble waiting.
void TestWiredModule::initialisationResynchronises_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QString>("state");
    // Two wirings by three states make six rows, with names like "i2c, in step".
    for (const char *wiring : {"4bit", "i2c"}) {
        for (const char *state : {"power-on", "in step", "out of step"})
            QTest::addRow("%s, %s", wiring, state) << wiring << state;
    }
}

void TestWiredModule::initialisationResynchronises()
{
    QFETCH(QString, wiring);
    QFETCH(QString, state);
    WiredModuleRig rig(wiringOf(qPrintable(wiring)));
    if (state != QLatin1String("power-on")) {
        rig.link.initializeAtStart();
        rig.link.putCharacter('x', AllPauses);
    }
    // The nibble goes straight to the controller, past the adapter, with the clock moved on by 100
    // us in the same call.
    if (state == QLatin1String("out of step")) {
        // A lone nibble, as a lost one would leave it.
        rig.module.board().controller().latch(false, 0x80, rig.nowUs += 100);
        // Guards the set-up: without a waiting nibble this row would only repeat "in step".
        QVERIFY(rig.controller().nibblePending());
    }
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.link.putCharacter('A', AllPauses);

    QVERIFY(rig.controller().fourBitInterface());
    QVERIFY(!rig.controller().nibblePending());
    QVERIFY(rig.controller().twoLines());
    // An 'A' in the first cell shows that its halves were joined as one byte, whatever state the
    // module was found in.
    QCOMPARE(rig.controller().ddramAt(0x00), std::uint8_t('A'));
}

void TestWiredModule::backpackAnswersOnlyAtItsAddress()
{
    WiredModuleRig rig(wiringOf("i2c@0x3F"));
    // In the common map 0x0B is 00001011: backlight, R/W and RS high, E low. The outputs stand at
    // 0xFF before, with E high, so E falls once this byte is taken.
    const std::uint8_t dropE[] = {0x0B};
    QCOMPARE(rig.module.backpack().write(0x27, dropE), I2cBus::Result::NoAnswer);
    // The write to the wrong address has left the outputs as they were.
    QCOMPARE(rig.module.backpack().outputs(), 0xFF);
    // E falls with R/W high: a read, which the module takes as nothing.
    QCOMPARE(rig.module.backpack().write(0x3F, dropE), I2cBus::Result::Written);
    // A second rig, just built, gives the baseline, so the check does not depend on what building
    // one counts.
    QCOMPARE(rig.controller().changeCount(),
             WiredModuleRig(wiringOf("i2c")).controller().changeCount());
    QVERIFY(!rig.controller().lastLost());
}

QTEST_GUILESS_MAIN(TestWiredModule)
#include "tst_wiredmodule.moc"
