#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The HD44780's instruction set, the one place its codes are written down.
// An instruction byte is told by its highest set bit; the bits below it are
// the instruction's flags or address. The builders give the byte that the
// controller latches, so callers name what they want instead of a number.
namespace Instruction {

// Each kind's value is its own code bit. None is 0x00, which no instruction
// has: the controller does nothing with it.
enum class Kind : std::uint8_t {
    None = 0x00,
    ClearDisplay = 0x01,
    ReturnHome = 0x02,
    EntryModeSet = 0x04,
    DisplayControl = 0x08,
    CursorOrDisplayShift = 0x10,
    FunctionSet = 0x20,
    SetCgramAddress = 0x40,
    SetDdramAddress = 0x80,
};

// How long an instruction keeps the controller busy: the two that go back to
// address 0 take 1.52 ms at 270 kHz, every other one 37 us, like a data byte.
enum class Execution : std::uint8_t { Short, Long };

// Entry mode set
inline constexpr std::uint8_t IncrementBit = 0x02;  // I/D: the address counts up
inline constexpr std::uint8_t EntryShiftBit = 0x01; // S: the display moves with each character
// Display control
inline constexpr std::uint8_t DisplayOnBit = 0x04; // D
inline constexpr std::uint8_t CursorOnBit = 0x02;  // C
inline constexpr std::uint8_t BlinkOnBit = 0x01;   // B
// Cursor or display shift
inline constexpr std::uint8_t ShiftDisplayBit = 0x08; // S/C: the display, else the cursor
inline constexpr std::uint8_t ShiftRightBit = 0x04;   // R/L
// Function set
inline constexpr std::uint8_t EightBitDataBit = 0x10; // DL: 8-bit interface, else 4-bit
inline constexpr std::uint8_t TwoLinesBit = 0x08;     // N
inline constexpr std::uint8_t Font5x10Bit = 0x04;     // F: 5x10 dots, else 5x8
// The address that set CGRAM address and set DDRAM address carry.
inline constexpr std::uint8_t CgramAddressMask = 0x3F;
inline constexpr std::uint8_t DdramAddressMask = 0x7F;

struct Definition {
    Kind kind;
    std::uint8_t operandBits; // the bits below the code bit that it reads
    Execution execution;
};

// One row per code bit, from bit 0 up.
inline constexpr std::array<Definition, 8> Set{{
    {Kind::ClearDisplay, 0x00, Execution::Long},
    {Kind::ReturnHome, 0x00, Execution::Long}, // bit 0 is ignored
    {Kind::EntryModeSet, IncrementBit | EntryShiftBit, Execution::Short},
    {Kind::DisplayControl, DisplayOnBit | CursorOnBit | BlinkOnBit, Execution::Short},
    {Kind::CursorOrDisplayShift, ShiftDisplayBit | ShiftRightBit, Execution::Short},
    {Kind::FunctionSet, EightBitDataBit | TwoLinesBit | Font5x10Bit, Execution::Short},
    {Kind::SetCgramAddress, CgramAddressMask, Execution::Short},
    {Kind::SetDdramAddress, DdramAddressMask, Execution::Short},
}};

constexpr std::uint8_t code(Kind kind)
{
    return static_cast<std::uint8_t>(kind);
}

// Which instruction a latched instruction byte is: its highest set bit decides.
constexpr Kind kindOf(std::uint8_t byte)
{
    return static_cast<Kind>(std::bit_floor(byte));
}

// The row of a kind; None has none.
const Definition *definition(Kind kind);
Execution executionOf(std::uint8_t byte);
// The address a set CGRAM or set DDRAM address carries; 0 for any other byte.
std::uint8_t address(std::uint8_t byte);

constexpr std::uint8_t clearDisplay()
{
    return code(Kind::ClearDisplay);
}

constexpr std::uint8_t returnHome()
{
    return code(Kind::ReturnHome);
}

constexpr std::uint8_t entryModeSet(bool increment, bool shift)
{
    return code(Kind::EntryModeSet) | (increment ? IncrementBit : 0) | (shift ? EntryShiftBit : 0);
}

constexpr std::uint8_t displayControl(bool display, bool cursor, bool blink)
{
    return code(Kind::DisplayControl) | (display ? DisplayOnBit : 0) | (cursor ? CursorOnBit : 0) |
           (blink ? BlinkOnBit : 0);
}

// The cursor, or with display the whole display, one cell left or right.
constexpr std::uint8_t shift(bool display, bool right)
{
    return code(Kind::CursorOrDisplayShift) | (display ? ShiftDisplayBit : 0) |
           (right ? ShiftRightBit : 0);
}

constexpr std::uint8_t functionSet(bool eightBit, bool twoLines, bool font5x10)
{
    return code(Kind::FunctionSet) | (eightBit ? EightBitDataBit : 0) |
           (twoLines ? TwoLinesBit : 0) | (font5x10 ? Font5x10Bit : 0);
}

// Bits of the address above the memory's are dropped, not carried into the
// code bit.
constexpr std::uint8_t setCgramAddress(int address)
{
    return code(Kind::SetCgramAddress) | (address & CgramAddressMask);
}

constexpr std::uint8_t setDdramAddress(int address)
{
    return code(Kind::SetDdramAddress) | (address & DdramAddressMask);
}

// The start-up: function set three times over, which resets the interface
// to 8 bits whatever state the module powered up in, then two lines, the
// display off while it is cleared, the address counting up, the display on.
inline constexpr std::array<std::uint8_t, 8> InitSequence{
    functionSet(true, false, false),     functionSet(true, false, false),
    functionSet(true, false, false),     functionSet(true, true, false),
    displayControl(false, false, false), clearDisplay(),
    entryModeSet(true, false),           displayControl(true, false, false),
};

} // namespace Instruction
