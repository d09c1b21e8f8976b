#pragma once

#include <cstdint>
#include <string>

// A latched byte in words, one short line for the port trace:
// 0x38 "function set: 8-bit, 2 lines, 5x8", 0xC0 "set DDRAM address 40",
// data 0x41 "data 41 'A'". Numbers are lower-case hexadecimal without
// leading zeros.
namespace InstructionDecoder {

std::string describe(bool isData, std::uint8_t value);
std::string describeInstruction(std::uint8_t instruction);
std::string describeData(std::uint8_t value);
// What a data byte shows, without the "data 41": "'A'", "(CGRAM 1)", or
// nothing when no ROM-independent meaning is known.
std::string dataMeaning(std::uint8_t value);

} // namespace InstructionDecoder
