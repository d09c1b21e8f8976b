#include "hd44780/InstructionDecoder.h"

#include "hd44780/Instruction.h"

namespace InstructionDecoder {

namespace {

std::string hex(unsigned value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

const char *onOff(bool on)
{
    return on ? "on" : "off";
}

std::string entryMode(std::uint8_t instruction)
{
    std::string text = "entry mode: ";
    text += (instruction & Instruction::IncrementBit) ? "increment" : "decrement";
    text += (instruction & Instruction::EntryShiftBit) ? ", display shift" : ", no shift";
    return text;
}

std::string displayControl(std::uint8_t instruction)
{
    return std::string("display ") + onOff(instruction & Instruction::DisplayOnBit) + ", cursor " +
           onOff(instruction & Instruction::CursorOnBit) + ", blink " +
           onOff(instruction & Instruction::BlinkOnBit);
}

std::string shift(std::uint8_t instruction)
{
    std::string text = "shift ";
    text += (instruction & Instruction::ShiftDisplayBit) ? "display" : "cursor";
    text += (instruction & Instruction::ShiftRightBit) ? " right" : " left";
    return text;
}

std::string functionSet(std::uint8_t instruction)
{
    std::string text = "function set: ";
    text += (instruction & Instruction::EightBitDataBit) ? "8-bit" : "4-bit";
    text += (instruction & Instruction::TwoLinesBit) ? ", 2 lines" : ", 1 line";
    text += (instruction & Instruction::Font5x10Bit) ? ", 5x10" : ", 5x8";
    return text;
}

} // namespace

std::string describe(bool isData, std::uint8_t value)
{
    return isData ? describeData(value) : describeInstruction(value);
}

std::string describeInstruction(std::uint8_t instruction)
{
    using Instruction::Kind;
    switch (Instruction::kindOf(instruction)) {
    case Kind::SetDdramAddress:
        return "set DDRAM address " + hex(Instruction::address(instruction));
    case Kind::SetCgramAddress:
        return "set CGRAM address " + hex(Instruction::address(instruction));
    case Kind::FunctionSet:
        return functionSet(instruction);
    case Kind::CursorOrDisplayShift:
        return shift(instruction);
    case Kind::DisplayControl:
        return displayControl(instruction);
    case Kind::EntryModeSet:
        return entryMode(instruction);
    case Kind::ReturnHome:
        return "return home";
    case Kind::ClearDisplay:
        return "clear display";
    case Kind::None:
        break;
    }
    return "no instruction";
}

std::string describeData(std::uint8_t value)
{
    const std::string meaning = dataMeaning(value);
    const std::string text = "data " + hex(value);
    return meaning.empty() ? text : text + ' ' + meaning;
}

std::string dataMeaning(std::uint8_t value)
{
    if (value < 0x10)
        return "(CGRAM " + hex(value & 0x07) + ")";
    // 0x5C and 0x7E are other signs in the Japanese ROM, so only the codes
    // that every ROM shows as ASCII get their character.
    if (value >= 0x20 && value < 0x7E && value != 0x5C)
        return std::string("'") + static_cast<char>(value) + "'";
    return {};
}

} // namespace InstructionDecoder
