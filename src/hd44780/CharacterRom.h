#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

    // The text a code's glyph shows: one character, or a character and a
    // combining mark where Unicode has no single one (A00's x with a bar).
    // Empty for the CGRAM codes, unassigned codes and blank glyphs.
    static std::u32string_view shows(Variant variant, std::uint8_t code);
    // Characters the glyph also stands in for on the module, though it is
    // not quite them: A00's beta for a sharp s, its semi-voiced mark for a
    // degree sign.
    static std::u32string_view alsoFor(Variant variant, std::uint8_t code);

    // The ROM's own question mark, shown where a text has a character the
    // ROM lacks.
    static constexpr std::uint8_t Substitute = '?';

    // "A00" and "A02", as the program names them everywhere.
    static std::string_view name(Variant variant);

    // Whether a glyph row lights the dot in column, 0 the leftmost.
    static constexpr bool dotLit(std::uint8_t row, int column) { return row & (0x10 >> column); }
};
