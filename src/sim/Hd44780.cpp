#include "sim/Hd44780.h"

#include "hd44780/Instruction.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t Blank = 0x20;
constexpr int OneLineLength = Hd44780::DdramSize;
constexpr int SecondLineStart = 0x40;
constexpr std::uint64_t LongExecutionNs = 1'520'000; // Instruction::Execution::Long
constexpr std::uint64_t ShortExecutionNs = 37'000;   // Short, and every data byte

template <typename T> bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The counter runs through the valid addresses of the mode and wraps between
// lines as the controller does. An address outside them (set by hand) snaps to
// the nearest valid one in the direction of travel.
std::uint8_t nextDdramAddress(std::uint8_t address, bool up, bool twoLines)
{
    if (!twoLines) {
        if (up)
            return address >= OneLineLength - 1 ? 0 : address + 1;
        if (address == 0 || address > OneLineLength)
            return OneLineLength - 1;
        return address - 1;
    }
    constexpr int firstEnd = Hd44780::TwoLineLength - 1;                    // 0x27
    constexpr int secondEnd = SecondLineStart + Hd44780::TwoLineLength - 1; // 0x67
    if (up) {
        if (address < firstEnd)
            return address + 1;
        if (address < SecondLineStart)
            return SecondLineStart;
        if (address < secondEnd)
            return address + 1;
        return 0;
    }
    if (address == 0)
        return secondEnd;
    if (address <= firstEnd + 1)
        return address - 1;
    if (address <= SecondLineStart)
        return firstEnd;
    if (address <= secondEnd + 1)
        return address - 1;
    return secondEnd;
}

std::uint64_t toNanoseconds(std::uint64_t timeUs)
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    return timeUs > max / 1000 ? max : timeUs * 1000;
}

} // namespace

Hd44780::Hd44780()
{
    powerOn();
}

void Hd44780::powerOn()
{
    m_state = State{};
    m_state.ddram.fill(Blank);
    m_busyUntilNs = 0;
    m_lastLatchNs = 0;
    m_lostCount = 0;
    m_lostSinceClear = 0;
    m_lastLost.reset();
    ++m_changeCount;
}

bool Hd44780::latch(bool isData, std::uint8_t bus, std::uint64_t timeUs)
{
    const std::uint64_t nowNs = toNanoseconds(timeUs);
    // A time before the last latch means the clock was restarted; how long
    // ago the last byte came is unknown, so the controller counts as idle.
    if (nowNs < m_lastLatchNs)
        m_busyUntilNs = 0;
    m_lastLatchNs = nowNs;

    Latch seen{isData, bus, timeUs, nowNs >= m_busyUntilNs, Transfer::Byte};
    if (!m_state.eightBit) {
        seen.value = bus >> 4;
        seen.transfer = m_state.highNibble ? Transfer::LowNibble : Transfer::HighNibble;
    }
    if (!seen.executed) {
        ++m_lostCount;
        ++m_lostSinceClear;
        m_lastLost = seen;
    } else if (seen.transfer == Transfer::Byte) {
        run(isData, bus, nowNs);
    } else if (seen.transfer == Transfer::HighNibble) {
        m_state.highNibble = static_cast<std::uint8_t>(bus & 0xF0);
    } else {
        const auto byte = static_cast<std::uint8_t>(*m_state.highNibble | (bus >> 4));
        m_state.highNibble.reset();
        run(isData, byte, nowNs);
    }
    if (m_latchObserver)
        m_latchObserver(seen);
    return seen.executed;
}

void Hd44780::run(bool isData, std::uint8_t value, std::uint64_t nowNs)
{
    const std::uint64_t duration = executionTimeNs(isData, value, m_oscillatorKhz);
    m_busyUntilNs = nowNs + std::min(duration, ~nowNs);
    if (isData ? writeData(value) : execute(value))
        ++m_changeCount;
}

bool Hd44780::isBusy(std::uint64_t timeUs) const
{
    const std::uint64_t nowNs = toNanoseconds(timeUs);
    return nowNs >= m_lastLatchNs && nowNs < m_busyUntilNs;
}

std::uint64_t Hd44780::executionTimeNs(bool isData, std::uint8_t value, int oscillatorKhz)
{
    const bool slow = !isData && Instruction::executionOf(value) == Instruction::Execution::Long;
    const std::uint64_t atDefault = slow ? LongExecutionNs : ShortExecutionNs;
    const auto khz =
        static_cast<std::uint64_t>(oscillatorKhz > 0 ? oscillatorKhz : DefaultOscillatorKhz);
    return atDefault * DefaultOscillatorKhz / khz;
}

std::uint8_t Hd44780::ddramAt(int address) const
{
    const int cell = ddramCell(address, m_state.twoLines);
    return cell < 0 ? Blank : m_state.ddram[static_cast<std::size_t>(cell)];
}

int Hd44780::ddramCell(int address, bool twoLines)
{
    if (!twoLines)
        return address >= 0 && address < OneLineLength ? address : -1;
    if (address >= 0 && address < TwoLineLength)
        return address;
    if (address >= SecondLineStart && address < SecondLineStart + TwoLineLength)
        return address - SecondLineStart + TwoLineLength;
    return -1;
}

int Hd44780::displayShift() const
{
    return m_state.twoLines ? m_state.shift % TwoLineLength : m_state.shift;
}

void Hd44780::setOscillatorKhz(int khz)
{
    if (khz > 0 && assign(m_oscillatorKhz, khz))
        ++m_changeCount;
}

void Hd44780::setRom(CharacterRom::Variant rom)
{
    if (assign(m_rom, rom))
        ++m_changeCount;
}

CharacterRom::Glyph Hd44780::glyph(std::uint8_t code) const
{
    if (code >= 0x10)
        return CharacterRom::glyph(m_rom, code);
    // Bit 3 is ignored: 0x08 to 0x0F show the same eight slots again.
    CharacterRom::Glyph rows;
    const auto first = m_state.cgram.begin() + (code & 0x07) * rows.size();
    std::copy(first, first + rows.size(), rows.begin());
    return rows;
}

bool Hd44780::execute(std::uint8_t instruction)
{
    using Instruction::Kind;
    switch (Instruction::kindOf(instruction)) {
    case Kind::SetDdramAddress:
        return setDdramAddress(Instruction::address(instruction));
    case Kind::SetCgramAddress:
        return setCgramAddress(Instruction::address(instruction));
    case Kind::FunctionSet:
        return functionSet(instruction);
    case Kind::CursorOrDisplayShift:
        return cursorOrDisplayShift(instruction);
    case Kind::DisplayControl:
        return displayControl(instruction);
    case Kind::EntryModeSet:
        return entryModeSet(instruction);
    case Kind::ReturnHome:
        return returnHome();
    case Kind::ClearDisplay:
        return clearDisplay();
    case Kind::None:
        break;
    }
    return false;
}

bool Hd44780::writeData(std::uint8_t value)
{
    if (m_state.addressInCgram) {
        // Only the five dot columns of a row exist in CGRAM.
        m_state.cgram[m_state.address % CgramSize] = value & 0x1F;
        stepAddress(m_state.increment);
        return true;
    }
    const int cell = ddramCell(m_state.address, m_state.twoLines);
    if (cell >= 0)
        m_state.ddram[static_cast<std::size_t>(cell)] = value;
    stepAddress(m_state.increment);
    if (m_state.entryShift)
        shiftDisplay(m_state.increment);
    return true;
}

bool Hd44780::clearDisplay()
{
    m_lostSinceClear = 0;
    auto &ddram = m_state.ddram;
    bool changed = std::any_of(ddram.begin(), ddram.end(), [](auto c) { return c != Blank; });
    ddram.fill(Blank);
    changed |= assign(m_state.address, std::uint8_t{0});
    changed |= assign(m_state.addressInCgram, false);
    changed |= assign(m_state.increment, true);
    changed |= assign(m_state.shift, 0);
    return changed;
}

bool Hd44780::returnHome()
{
    bool changed = assign(m_state.address, std::uint8_t{0});
    changed |= assign(m_state.addressInCgram, false);
    changed |= assign(m_state.shift, 0);
    return changed;
}

bool Hd44780::entryModeSet(std::uint8_t instruction)
{
    bool changed = assign(m_state.increment, (instruction & Instruction::IncrementBit) != 0);
    changed |= assign(m_state.entryShift, (instruction & Instruction::EntryShiftBit) != 0);
    return changed;
}

bool Hd44780::displayControl(std::uint8_t instruction)
{
    bool changed = assign(m_state.displayOn, (instruction & Instruction::DisplayOnBit) != 0);
    changed |= assign(m_state.cursorOn, (instruction & Instruction::CursorOnBit) != 0);
    changed |= assign(m_state.blinkOn, (instruction & Instruction::BlinkOnBit) != 0);
    return changed;
}

bool Hd44780::cursorOrDisplayShift(std::uint8_t instruction)
{
    const bool right = (instruction & Instruction::ShiftRightBit) != 0;
    if (instruction & Instruction::ShiftDisplayBit)
        shiftDisplay(!right);
    else
        stepAddress(right);
    return true;
}

bool Hd44780::functionSet(std::uint8_t instruction)
{
    bool changed = assign(m_state.eightBit, (instruction & Instruction::EightBitDataBit) != 0);
    changed |= assign(m_state.twoLines, (instruction & Instruction::TwoLinesBit) != 0);
    changed |= assign(m_state.largeFont, (instruction & Instruction::Font5x10Bit) != 0);
    return changed;
}

bool Hd44780::setCgramAddress(std::uint8_t address)
{
    bool changed = assign(m_state.address, address);
    changed |= assign(m_state.addressInCgram, true);
    return changed;
}

bool Hd44780::setDdramAddress(std::uint8_t address)
{
    bool changed = assign(m_state.address, address);
    changed |= assign(m_state.addressInCgram, false);
    return changed;
}

void Hd44780::stepAddress(bool up)
{
    if (m_state.addressInCgram)
        m_state.address = (m_state.address + (up ? 1 : CgramSize - 1)) % CgramSize;
    else
        m_state.address = nextDdramAddress(m_state.address, up, m_state.twoLines);
}

void Hd44780::shiftDisplay(bool left)
{
    // Kept modulo 80 so that it reads right in both modes (80 = 2 x 40).
    m_state.shift = (m_state.shift + (left ? 1 : OneLineLength - 1)) % OneLineLength;
}
