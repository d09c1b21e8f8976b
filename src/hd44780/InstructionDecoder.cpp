#include "hd44780/InstructionDecoder.h"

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
    text += (instruction & 0x02) ? "increment" : "decrement";
    text += (instruction & 0x01) ? ", display shift" : ", no shift";
    return text;
}

std::string displayControl(std::uint8_t instruction)
{
    return std::string("display ") + onOff(instruction & 0x04) + ", cursor " +
           onOff(instruction & 0x02) + ", blink " + onOff(instruction & 0x01);
}

std::string shift(std::uint8_t instruction)
{
    std::string text = "shift ";
    text += (instruction & 0x08) ? "display" : "cursor";
    text += (instruction & 0x04) ? " right" : " left";
    return text;
}

std::string functionSet(std::uint8_t instruction)
{
    std::string text = "function set: ";
    text += (instruction & 0x10) ? "8-bit" : "4-bit";
    text += (instruction & 0x08) ? ", 2 lines" : ", 1 line";
    text += (instruction & 0x04) ? ", 5x10" : ", 5x8";
    return text;
}

} // namespace

std::string describe(bool isData, std::uint8_t value)
{
    return isData ? describeData(value) : describeInstruction(value);
}

std::string describeInstruction(std::uint8_t instruction)
{
    if (instruction & 0x80)
        return "set DDRAM address " + hex(instruction & 0x7F);
    if (instruction & 0x40)
        return "set CGRAM address " + hex(instruction & 0x3F);
    if (instruction & 0x20)
        return functionSet(instruction);
    if (instruction & 0x10)
        return shift(instruction);
    if (instruction & 0x08)
        return displayControl(instruction);
    if (instruction & 0x04)
        return entryMode(instruction);
    if (instruction & 0x02)
        return "return home";
    if (instruction & 0x01)
        return "clear display";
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
