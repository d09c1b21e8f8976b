#include "SimulatedModuleRig.h"
#include "lcd/MessageWait.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"

#include <QTest>

namespace {

using Demo = CharacterDemos::Demo;

// The cells of the display memory from address, as character codes.
QList<int> cells(const Hd44780 &c, int address, int count)
{
    QList<int> codes;
    for (int i = 0; i < count; ++i)
        codes << c.ddramAt(address + i);
    return codes;
}

QList<int> slot(const Hd44780 &c, int s)
{
    const CharacterRom::Glyph rows = c.glyph(std::uint8_t(s));
    return QList<int>(rows.begin(), rows.end());
}

QList<int> listOf(const CharacterBitmap::RowValues &rows)
{
    return QList<int>(rows.begin(), rows.end());
}

} // namespace

// Each demonstration run for a few turns on the simulated module, then
// stopped: what the module's CGRAM and display memory hold afterwards.
class TestDemosOnModule : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void demo_data();
    void demo();

private:
    std::unique_ptr<SimulatedModuleRig> m_module;
    ProgramWindows m_windows;
};

void TestDemosOnModule::init()
{
    // A microsecond passes at each write, so that writes with no pause
    // between them still come at distinct times.
    m_module = std::make_unique<SimulatedModuleRig>(1);
    m_windows = createProgramWindows(m_module->link, &m_module->io.board());
    m_windows.main->initializeAtStart();
}

void TestDemosOnModule::cleanup()
{
    delete m_windows.main;
    m_windows = {};
    m_module.reset();
}

void TestDemosOnModule::demo_data()
{
    QTest::addColumn<Demo>("demo");
    QTest::addColumn<int>("turns");
    QTest::newRow("ship, 3 turns") << Demo::Ship << 3;
    QTest::newRow("round figure, 4 turns") << Demo::RoundFigure << 4;
}

void TestDemosOnModule::demo()
{
    QFETCH(Demo, demo);
    QFETCH(int, turns);

    CustomCharactersWindow *window = m_windows.custom.get();
    int waits = 0;
    window->demos().setWait([&](MessageWait &) {
        // The first wait comes before the characters are loaded.
        if (++waits == turns + 1)
            window->demos().stop();
        return true;
    });
    if (demo == Demo::Ship)
        window->startShipDemo();
    else
        window->startRoundFigureDemo();

    const Hd44780 &c = m_module->io.board().controller();
    // The return home after the last dot waits until the controller has
    // written it: nothing is lost.
    QCOMPARE(c.lostCount(), std::uint64_t(0));
    const CharacterDemos::Characters &characters =
        demo == Demo::Ship ? CharacterDemos::ShipCharacters : CharacterDemos::RoundFigureCharacters;
    for (int s = 0; s < 4; ++s)
        QCOMPARE(slot(c, s), listOf(characters[std::size_t(s)]));
    // Every turn moved the whole display one place right.
    QCOMPARE(c.displayShift(), Hd44780::TwoLineLength - turns);
    QVERIFY(!c.addressInCgram());
    if (demo == Demo::Ship) {
        // The ship, eight blanks, the three-cell figure.
        QCOMPARE(cells(c, 0, 13), QList<int>({0, 32, 32, 32, 32, 32, 32, 32, 32, 1, 2, 3, 32}));
    } else {
        // The second figure, four blanks, the round figure with its mouth
        // open, dots in every other cell of both lines.
        QCOMPARE(cells(c, 0, 7), QList<int>({3, 32, 32, 32, 32, 0, 2}));
        QCOMPARE(cells(c, 0x40, 40), QList<int>(40, 2));
        QCOMPARE(int(c.addressCounter()), 5);
    }
}

QTEST_MAIN(TestDemosOnModule)
#include "tst_demosonmodule.moc"
