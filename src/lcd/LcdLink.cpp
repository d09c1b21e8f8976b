#include "lcd/LcdLink.h"

#include "hd44780/Instruction.h"
#include "platform/ParallelPort.h"
#include "sim/Hd44780.h"

#include <algorithm>
#include <utility>

using std::chrono::microseconds;

namespace {

// Between two looks at the window in an activity without pauses: often
// enough to follow the bytes, rarely enough to cost nothing.
constexpr std::uint64_t ResponsiveEveryUs = 20'000;
// An activity shorter than this (a Data pulse, a key with its line feed)
// runs with the window still, so that the controls do not flicker.
constexpr std::uint64_t StillForUs = 100'000;

} // namespace

static_assert(LcdLink::SlowestOscillatorKhz ==
              *std::min_element(Hd44780::CommonOscillatorsKhz.begin(),
                                Hd44780::CommonOscillatorsKhz.end()));

LcdLink::LcdLink(PortIo &io, Sleep sleep, QObject *parent)
    : QObject(parent)
    , m_tap(*this, io)
    , m_dataPort(m_tap)
    , m_statusPort(m_tap)
    , m_controlPort(m_tap)
    , m_io(io)
    , m_sleep(std::move(sleep))
{}

void LcdLink::LatchTap::write(std::uint16_t address, std::uint8_t value)
{
    m_io.write(address, value);
    const int base = m_link.m_portBase;
    if (address == std::uint16_t(base + LcdWiring::Data))
        m_data = value;
    else if (address == std::uint16_t(base + LcdWiring::Control)) {
        m_control = value;
        m_controlKnown = true;
    } else
        return;
    if (const auto latch = m_latch.update(m_data, m_control))
        m_link.latched(latch->isData, latch->value);
}

std::uint8_t LcdLink::LatchTap::read(std::uint16_t address)
{
    const std::uint8_t value = m_io.read(address);
    if (address == std::uint16_t(m_link.m_portBase + LcdWiring::Control)) {
        m_control = value;
        m_controlKnown = true;
    }
    return value;
}

PortRegister &LcdLink::portRegister(LcdWiring::Register reg)
{
    switch (reg) {
    case LcdWiring::Status:
        return m_statusPort;
    case LcdWiring::Control:
        return m_controlPort;
    case LcdWiring::Data:
        break;
    }
    return m_dataPort;
}

void LcdLink::write(LcdWiring::Register reg, std::uint8_t value)
{
    portRegister(reg).write(value);
}

std::uint8_t LcdLink::read(LcdWiring::Register reg)
{
    return portRegister(reg).read();
}

std::uint16_t LcdLink::registerAddress(LcdWiring::Register reg) const
{
    return std::uint16_t(m_portBase + reg);
}

void LcdLink::SetPortBase(int base)
{
    const bool changed = base != m_portBase;
    m_portBase = base;
    m_dataPort.moveTo(std::uint16_t(base + LcdWiring::Data));
    m_statusPort.moveTo(std::uint16_t(base + LcdWiring::Status));
    m_controlPort.moveTo(std::uint16_t(base + LcdWiring::Control));
    m_tap.forgetControl();
    m_io.portChosen();
    // The views read the registers again, at the next turn with whatever
    // else is written meanwhile.
    m_changes.notify();
    if (changed)
        emit portBaseChanged(base);
}

void LcdLink::setDelayMs(float ms)
{
    if (ms == m_delayMs)
        return;
    m_delayMs = ms;
    emit delayChanged(ms);
}

void LcdLink::startUp(const StartChoices &choices)
{
    setDelayMs(float(choices.delayMs));
    SetPortBase(ParallelPort::DefaultBase);
    // No Return home: the initialisation, or the module as it stands, is
    // where the cursor starts.
    setDisplayType(choices.display);
    selectRom(choices.rom);
    selectWiring(choices.wiring);
    setBacklight(choices.backlight);
    m_initializeAtStart = choices.initialize;
}

void LcdLink::initializeAtStart()
{
    if (!std::exchange(m_initializeAtStart, false))
        return;
    const Activity initializing(*this, LinkActivity::Initializing);
    InitializeDisplay(InitVariant::StartUp);
}

microseconds LcdLink::busyTime(bool isData, std::uint8_t value)
{
    const std::uint64_t ns = Hd44780::executionTimeNs(isData, value, SlowestOscillatorKhz);
    return microseconds((ns + 999) / 1000);
}

void LcdLink::latched(bool isData, std::uint8_t value)
{
    m_busyFor = busyTime(isData, value);
    m_sinceLatch = microseconds(0);
    if (m_clock)
        m_latchMicros = m_clock();
    if (!isData && Instruction::kindOf(value) == Instruction::Kind::DisplayControl)
        m_displayControl = value & (Instruction::DisplayOnBit | Instruction::CursorOnBit |
                                    Instruction::BlinkOnBit);
    if (isData && m_display.addressInCgram() &&
        m_cgramSlots.written(m_display.cgramAddress() / 8, m_drawing))
        emit cgramSlotsChanged();
    if (m_display.follow(isData, value))
        emit cursorChanged(m_display.cursorRow(), m_display.cursorColumn());
}

void LcdLink::StepPause()
{
    Pause(m_delayMs);
}

void LcdLink::Pause(float ms)
{
    pauseFor(std::chrono::milliseconds(int(ms)));
}

void LcdLink::pauseFor(microseconds length)
{
    if (m_ending.raised())
        return;
    if (m_boardPause)
        m_boardPause(length);
    microseconds left = length;
    // Only an activity lets the windows run meanwhile: it has disabled
    // everything else that would write the port.
    if (length.count() > 0 && readyToPump(length)) {
        left -= m_pump(length);
        if (m_clock)
            m_pumpedMicros = m_clock();
    }
    if (!m_ending.raised())
        m_sleep(std::max(left, microseconds(0)), m_ending);
    m_sinceLatch += length;
}

bool LcdLink::readyToPump(microseconds ahead)
{
    if (!busy() || !m_pump)
        return false;
    // Still while the activity, this pause included, stays short.
    if (m_clock && m_clock() - m_activityStartMicros + std::uint64_t(ahead.count()) < StillForUs)
        return false;
    announceActivity();
    return true;
}

void LcdLink::announceActivity()
{
    if (!busy() || m_announced)
        return;
    m_announced = true;
    emit activityChanged(m_activity);
}

void LcdLink::keepResponsive()
{
    if (!m_clock)
        return;
    const std::uint64_t now = m_clock();
    if (now - m_pumpedMicros < ResponsiveEveryUs || !readyToPump(microseconds(0)))
        return;
    m_pumpedMicros = now;
    m_pump(microseconds(0));
}

void LcdLink::waitWhileBusy(Pauses pauses, float pauseMs)
{
    // A delay of 0 asks for no pause at all, and the user sees what the
    // module then misses.
    if (pauses != NoPause && int(pauseMs) <= 0)
        return;
    microseconds passed = m_sinceLatch;
    if (m_clock)
        passed = std::max(passed, microseconds(m_clock() - m_latchMicros));
    // The pause while Enable is high comes before the latch too.
    if (pauses & PauseWhileEnabled)
        passed += std::chrono::milliseconds(int(pauseMs));
    if (passed < m_busyFor)
        pauseFor(m_busyFor - passed);
}

void LcdLink::pauseAt(Pauses pauses, PausePoint point, const float &pauseMs)
{
    if (pauses & point)
        Pause(pauseMs);
}

void LcdLink::put(PortRegister &reg, std::uint8_t value)
{
    if (m_ending.raised())
        return;
    reg.write(value);
}

void LcdLink::strobe(std::uint8_t enableHigh, std::uint8_t enableLow, Pauses pauses,
                     const float &pauseMs)
{
    // RS must be set up before E rises (tAS, 40 ns): a cycle that needs the
    // other level sets it with E low first, the register read once where it
    // was not written yet. With E already high (set by hand) that write
    // would latch, so it is left out.
    const std::uint8_t control = m_tap.control() ? *m_tap.control() : m_controlPort.read();
    if (!LcdWiring::enablePin(control) &&
        LcdWiring::selectPin(control) != LcdWiring::selectPin(enableLow))
        put(m_controlPort, enableLow);
    waitWhileBusy(pauses, pauseMs);
    put(m_controlPort, enableHigh);
    pauseAt(pauses, PauseWhileEnabled, pauseMs);
    put(m_controlPort, enableLow);
}

void LcdLink::writeCycle(std::uint8_t byte, std::uint8_t enableHigh, std::uint8_t enableLow,
                         Pauses pauses, const float &pauseMs)
{
    put(m_dataPort, byte);
    pauseAt(pauses, PauseAfterByte, pauseMs);
    strobe(enableHigh, enableLow, pauses, pauseMs);
    pauseAt(pauses, PauseAfterLatch, pauseMs);
}

const float &PacedCycles::delayMs() const
{
    return m_delayMs ? *m_delayMs : m_link.m_delayMs;
}

void PacedCycles::instruction(std::uint8_t byte) const
{
    m_link.writeCycle(byte, LcdLink::InstructionEnableHigh, LcdLink::InstructionEnableLow, m_pauses,
                      delayMs());
}

void PacedCycles::data(std::uint8_t byte) const
{
    m_link.writeCycle(byte, LcdLink::DataEnableHigh, LcdLink::DataEnableLow, m_pauses, delayMs());
}

void PacedCycles::strobeInstruction() const
{
    m_link.strobe(LcdLink::InstructionEnableHigh, LcdLink::InstructionEnableLow, m_pauses,
                  delayMs());
}

void PacedCycles::strobeData() const
{
    m_link.strobe(LcdLink::DataEnableHigh, LcdLink::DataEnableLow, m_pauses, delayMs());
}

void LcdLink::setInstructionEnable(bool high)
{
    if (high)
        waitWhileBusy(NoPause, m_delayMs);
    put(m_controlPort, high ? InstructionEnableHigh : InstructionEnableLow);
}

void LcdLink::InitializeDisplay(InitVariant variant)
{
    for (std::size_t step = 0; step < Instruction::InitSequence.size() && !m_ending.raised();
         ++step) {
        Pauses pauses = AllPauses;
        // The start-up sequence skips the pause after the latch of its first
        // two and its last step.
        if (variant == InitVariant::StartUp && (step < 2 || step == 7))
            pauses = PauseAfterByte | PauseWhileEnabled;
        cycles(pauses).instruction(Instruction::InitSequence[step]);
    }
}

void LcdLink::AutoLineFeed()
{
    if (const auto instruction = m_display.lineFeed())
        cycles(PauseAfterByte).instruction(*instruction);
}

void LcdLink::putCharacter(std::uint8_t byte, Pauses pauses)
{
    if (m_display.rowFull())
        AutoLineFeed();
    // An upload or an address instruction left the address counter in
    // CGRAM: the character would land there and damage a custom one.
    if (m_display.addressInCgram())
        cycles(pauses).instruction(Instruction::setDdramAddress(m_display.cursorAddress()));
    cycles(pauses).data(byte);
}

void LcdLink::setDisplayType(PanelGeometry::DisplayType type)
{
    const bool changed = type != m_display.type();
    m_display.selectType(type);
    if (changed)
        emit displayTypeChanged(type);
}

void LcdLink::selectRom(CharacterRom::Variant rom)
{
    if (rom == m_rom)
        return;
    m_rom = rom;
    emit romChanged(rom);
}

void LcdLink::selectWiring(const ModuleWiring &wiring)
{
    if (wiring == m_wiring)
        return;
    m_wiring = wiring;
    emit wiringChanged(wiring);
}

bool LcdLink::carries(ModuleWiring::Kind kind) const
{
    if (m_portLines == PortLines::Both)
        return true;
    if (m_portLines == PortLines::FourData)
        return kind == ModuleWiring::Kind::FourBit;
    return (kind == ModuleWiring::Kind::Backpack) == (m_portLines == PortLines::I2c);
}

void LcdLink::setBacklight(bool on)
{
    if (on == m_backlight)
        return;
    m_backlight = on;
    emit backlightChanged(on);
}

void LcdLink::drawIntoCgram(int slot, char32_t character, const CharacterRom::Glyph &glyph,
                            Pauses pauses)
{
    m_drawing = character;
    cycles(pauses).instruction(Instruction::setCgramAddress(slot * 8));
    for (const std::uint8_t row : glyph)
        cycles(pauses).data(row);
    m_drawing = 0;
}

void LcdLink::selectDisplayType(PanelGeometry::DisplayType type)
{
    setDisplayType(type);
    emit cursorChanged(m_display.cursorRow(), m_display.cursorColumn());
    // Return home, which also undoes a display shift: row 1, column 0 is
    // where the new type's first row starts.
    WriteInstruction(Instruction::returnHome());
}

void LcdLink::setDisplayControlBit(std::uint8_t bit, bool on)
{
    const std::uint8_t bits = on ? (m_displayControl | bit) : (m_displayControl & ~bit);
    WriteInstruction(Instruction::displayControl(bits & Instruction::DisplayOnBit,
                                                 bits & Instruction::CursorOnBit,
                                                 bits & Instruction::BlinkOnBit));
}

LcdLink::Activity::Activity(LcdLink &link, LinkActivity activity)
    : m_link(link)
    , m_outermost(!link.busy())
{
    if (!m_outermost)
        return;
    m_link.m_stopRequested = false;
    m_link.m_activity = activity;
    m_link.m_activityStartMicros = m_link.m_clock ? m_link.m_clock() : 0;
    emit m_link.activityStarted(activity);
}

LcdLink::Activity::~Activity()
{
    if (!m_outermost)
        return;
    emit m_link.activityFinished(m_link.m_activity);
    m_link.m_stopRequested = false;
    m_link.m_activity = LinkActivity::Idle;
    if (m_link.m_announced) {
        m_link.m_announced = false;
        emit m_link.activityChanged(LinkActivity::Idle);
    }
}
