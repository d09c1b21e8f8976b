#pragma once

#include "hd44780/CharacterRom.h"

#include <QString>

#include <cstdint>

// What a character code of the module looks like as Unicode text, for screen
// readers and automation tools: ROM characters as their Unicode counterparts,
// CGRAM characters as a white square, blank codes as a space. Always one
// character (one grapheme) per cell, so rows of text keep their columns.
namespace LcdCharacters {

inline constexpr char16_t CgramCharacter = u'\u25A1'; // white square

QString text(CharacterRom::Variant rom, std::uint8_t code);

} // namespace LcdCharacters
