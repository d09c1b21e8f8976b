#pragma once

#include "sim/CharacterRom.h"

#include <array>

// The glyph tables behind CharacterRom, one per code range. Internal to sim/.
namespace CharacterRomTables {

// 0x20 to 0x7E as plain ASCII; the variants override 0x5C, 0x7E and 0x7F.
extern const std::array<CharacterRom::Glyph, 0x5F> ascii;

// A00: yen sign, right and left arrows (0x5C, 0x7E, 0x7F).
extern const CharacterRom::Glyph a00Yen;
extern const CharacterRom::Glyph a00RightArrow;
extern const CharacterRom::Glyph a00LeftArrow;
// A00: 0xA0 to 0xFF, katakana, Greek and symbols.
extern const std::array<CharacterRom::Glyph, 0x60> a00High;

// A02: the house sign at 0x7F.
extern const CharacterRom::Glyph a02House;
// A02: 0x10 to 0x1F, arrows and symbols.
extern const std::array<CharacterRom::Glyph, 0x10> a02Symbols;
// A02: 0x80 to 0xFF, Cyrillic, Greek, symbols and Western European letters.
extern const std::array<CharacterRom::Glyph, 0x80> a02High;

} // namespace CharacterRomTables
