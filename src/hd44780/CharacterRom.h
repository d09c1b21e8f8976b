#pragma once

#include <array>
#include <cstdint>

// The controller's character generator ROM: a 5x8 dot pattern for every
// character code. Each glyph is eight row bytes, top row first; bits 0 to 4
// are the dots, bit 4 the leftmost. The eighth row is the cursor line. A00
// leaves it blank except in the full block and in its 5x10 characters (0xE0
// to 0xFF), of which a 5x8 module shows the first eight rows. A02 draws every
// character one row lower, on the cursor line, and its accented capitals
// fill all eight rows.
class CharacterRom {
public:
    using Glyph = std::array<std::uint8_t, 8>;

    // A00: the common Japanese-standard ROM (yen sign, arrows, katakana).
    // A02: the European ROM (symbols, Cyrillic and Greek, Western accents).
    enum class Variant { A00, A02 };

    // Codes 0x00 to 0x0F are the CGRAM characters and have no ROM pattern;
    // they and every unassigned code come back blank.
    static Glyph glyph(Variant variant, std::uint8_t code);

    // Whether a glyph row lights the dot in column, 0 the leftmost.
    static constexpr bool dotLit(std::uint8_t row, int column) { return row & (0x10 >> column); }
};
