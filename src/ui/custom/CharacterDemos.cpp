#include "ui/custom/CharacterDemos.h"

#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"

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

CharacterDemos::CharacterDemos(LcdLink &link, const float &delayMs, CharacterBitmap &bitmap,
                               QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_delayMs(delayMs)
    , m_bitmap(bitmap)
    , m_dela(DelaMs, link.ending())
    , m_wait([](MessageWait &dela) { return dela.Wait(); })
{}

PacedCycles CharacterDemos::cycles(Pauses pauses) const
{
    return m_link.cyclesPacedBy(m_delayMs, pauses);
}

void CharacterDemos::customPause() const
{
    m_link.Pause(m_delayMs);
}

bool CharacterDemos::waitDela()
{
    m_link.announceActivity();
    return m_wait(m_dela);
}

bool CharacterDemos::DemoRunning() const
{
    return m_demoRunning != 0 && !stopRequested();
}

bool CharacterDemos::stopRequested() const
{
    return m_link.stopRequested();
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
    const LcdLink::Activity demonstrating(m_link, LinkActivity::Demonstrating);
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
    customPause();
    cycles(AllPauses).instruction(Instruction::clearDisplay());
    cycles(AllPauses).data(0x00);
    // Eight blanks, two per byte put on the register.
    for (int block = 0; block < 4; ++block) {
        m_link.PutData(0x20);
        cycles(PauseWhileEnabled).strobeData();
        customPause();
        cycles(block == 3 ? NoPause : PauseWhileEnabled).strobeData();
        customPause();
    }
    cycles(AllPauses).data(0x01);
    cycles(PauseAfterByte | PauseWhileEnabled).data(0x02);
    cycles(AllPauses).data(0x03);
    customPause();
    // Display shift right, for the loop's strobes.
    m_link.PutData(Instruction::shift(true, true));
}

void CharacterDemos::shipTurn()
{
    // Only a strobe: whatever byte a handler run inside the wait left on the
    // data register is what the turn latches.
    cycles(PauseWhileEnabled).strobeInstruction();
}

void CharacterDemos::runRoundFigure()
{
    run(Demo::RoundFigure, RoundFigureCharacters, &CharacterDemos::drawRoundFigureScene,
        &CharacterDemos::roundFigureTurn);
}

void CharacterDemos::drawRoundFigureScene()
{
    customPause();
    cycles(AllPauses).instruction(Instruction::clearDisplay());
    // Dots in all eighty cells of the display memory.
    for (int cell = 0; cell < 80; ++cell) {
        m_link.PutData(0x02);
        m_presses.data();
    }
    // Return home.
    m_link.PutData(Instruction::returnHome());
    cycles(NoPause).strobeInstruction();
    customPause();
    m_link.PutData(0x03);
    m_presses.data();
    customPause();
    for (int blank = 0; blank < 4; ++blank) {
        m_link.PutData(0x20);
        m_presses.data();
        if (blank < 3)
            customPause();
    }
}

void CharacterDemos::roundFigureTurn()
{
    // The mouth closes and opens at the cursor while the display moves right.
    m_link.PutData(0x01);
    m_presses.data();
    customPause();
    m_link.PutData(Instruction::shift(false, false));
    m_presses.instruction();
    m_link.PutData(Instruction::shift(true, true));
    customPause();
    m_presses.instruction();
    m_link.PutData(0x00);
    m_presses.data();
    customPause();
    m_link.PutData(Instruction::shift(false, false));
    m_presses.instruction();
}
