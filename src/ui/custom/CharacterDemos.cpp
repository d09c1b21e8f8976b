#include "ui/custom/CharacterDemos.h"

#include "ui/custom/CustomCycles.h"

// Slot 0 a small ship; slots 1 to 3 side by side one figure three cells wide.
const CharacterDemos::Characters CharacterDemos::ShipCharacters{{
    {30, 8, 12, 27, 12, 8, 30, 0},
    {1, 3, 4, 9, 17, 8, 7, 3},
    {22, 25, 0, 27, 27, 0, 16, 31},
    {16, 24, 4, 18, 17, 2, 28, 24},
}};

// Slots 0 and 1 the round figure with its mouth open and nearly closed, slot
// 2 a dot, slot 3 a second figure.
const CharacterDemos::Characters CharacterDemos::RoundFigureCharacters{{
    {3, 15, 14, 28, 28, 14, 15, 3},
    {3, 15, 15, 30, 30, 15, 15, 3},
    {0, 0, 0, 6, 6, 0, 0, 0},
    {31, 17, 27, 17, 17, 31, 21, 0},
}};

// Counts a run while it lasts, however it returns.
class CharacterDemos::Run {
public:
    Run(CharacterDemos &demos, Demo demo)
        : m_demos(demos)
        , m_demo(demo)
    {
        ++m_demos.m_runs[std::size_t(m_demo)];
    }
    ~Run() { --m_demos.m_runs[std::size_t(m_demo)]; }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

private:
    CharacterDemos &m_demos;
    Demo m_demo;
};

CharacterDemos::CharacterDemos(CustomCycles &cycles, CharacterBitmap &bitmap, QObject *parent)
    : QObject(parent)
    , m_cycles(cycles)
    , m_bitmap(bitmap)
    , m_dela(DelaMs, cycles.link().ending())
    , m_wait([](MessageWait &dela) { return dela.Wait(); })
{}

bool CharacterDemos::waitDela()
{
    m_cycles.link().announceActivity();
    return m_wait(m_dela);
}

bool CharacterDemos::DemoRunning() const
{
    return m_demoRunning != 0 && !stopRequested();
}

bool CharacterDemos::stopRequested() const
{
    return m_cycles.link().stopRequested();
}

void CharacterDemos::load(const Characters &characters)
{
    for (int slot = 0; slot < int(characters.size()) && !stopRequested(); ++slot) {
        const CharacterBitmap::RowValues &rows = characters[std::size_t(slot)];
        // The rows go in as typed values would: the grid follows, the texts
        // beside it stay.
        for (int row = 0; row < CharacterBitmap::Rows; ++row)
            m_bitmap.setRowValue(row, rows[std::size_t(row)]);
        m_presses.send(slot);
    }
}

void CharacterDemos::run(Demo demo, const Characters &characters, Step drawScene, Step turn)
{
    const Run counted(*this, demo);
    const LcdLink::Activity demonstrating(m_cycles.link(), LinkActivity::Demonstrating);
    emit statusChanged(Downloading);
    if (!waitDela())
        return;
    if (m_presses.uncoverStop)
        m_presses.uncoverStop(demo);
    m_demoRunning = 1;
    load(characters);
    if (!stopRequested()) {
        (this->*drawScene)();
        emit statusChanged(Running);
    }
    while (DemoRunning()) {
        if (!waitDela())
            return;
        // The main window's Stop ends it before the next turn's byte.
        if (stopRequested())
            break;
        (this->*turn)();
    }
    emit statusChanged(Ready);
}

void CharacterDemos::runShip()
{
    run(Demo::Ship, ShipCharacters, &CharacterDemos::drawShipScene, &CharacterDemos::shipTurn);
}

void CharacterDemos::drawShipScene()
{
    m_cycles.CustomPause();
    m_cycles.WriteInstruction(0x01, AllPauses);
    m_cycles.WriteData(0x00, AllPauses);
    // Eight blanks, two per byte put on the register.
    for (int block = 0; block < 4; ++block) {
        m_cycles.setData(0x20);
        m_cycles.StrobeData(PauseWhileEnabled);
        m_cycles.CustomPause();
        m_cycles.StrobeData(block == 3 ? NoPause : PauseWhileEnabled);
        m_cycles.CustomPause();
    }
    m_cycles.WriteData(0x01, AllPauses);
    m_cycles.WriteData(0x02, PauseAfterByte | PauseWhileEnabled);
    m_cycles.WriteData(0x03, AllPauses);
    m_cycles.CustomPause();
    // Display shift right, for the loop's strobes.
    m_cycles.setData(0x1C);
}

void CharacterDemos::shipTurn()
{
    // Only a strobe: whatever byte a handler run inside the wait left on the
    // data register is what the turn latches.
    m_cycles.StrobeInstruction(PauseWhileEnabled);
}

void CharacterDemos::runRoundFigure()
{
    run(Demo::RoundFigure, RoundFigureCharacters, &CharacterDemos::drawRoundFigureScene,
        &CharacterDemos::roundFigureTurn);
}

void CharacterDemos::drawRoundFigureScene()
{
    m_cycles.CustomPause();
    m_cycles.WriteInstruction(0x01, AllPauses);
    // Dots in all eighty cells of the display memory.
    for (int cell = 0; cell < 80; ++cell) {
        m_cycles.setData(0x02);
        m_presses.data();
    }
    // Return home.
    m_cycles.setData(0x02);
    m_cycles.StrobeInstruction(NoPause);
    m_cycles.CustomPause();
    m_cycles.setData(0x03);
    m_presses.data();
    m_cycles.CustomPause();
    for (int blank = 0; blank < 4; ++blank) {
        m_cycles.setData(0x20);
        m_presses.data();
        if (blank < 3)
            m_cycles.CustomPause();
    }
}

void CharacterDemos::roundFigureTurn()
{
    // The mouth closes and opens at the cursor while the display moves right.
    m_cycles.setData(0x01);
    m_presses.data();
    m_cycles.CustomPause();
    m_cycles.setData(0x10);
    m_presses.instruction();
    m_cycles.setData(0x1C);
    m_cycles.CustomPause();
    m_presses.instruction();
    m_cycles.setData(0x00);
    m_presses.data();
    m_cycles.CustomPause();
    m_cycles.setData(0x10);
    m_presses.instruction();
}
