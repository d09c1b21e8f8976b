#pragma once

#include "hd44780/CharacterRom.h"

#include <array>
#include <string_view>

// The glyph tables behind CharacterRom, one per code range. Internal to
// CharacterRom.
namespace CharacterRomTables {

// A glyph as it looks: eight rows of five dots, top row first, '#' lit and
// '.' dark, so that a table reads like the datasheet's drawings. A row of
// another length or with another character does not compile.
consteval CharacterRom::Glyph dots(const std::array<std::string_view, 8> &rows)
{
    CharacterRom::Glyph glyph{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].size() != 5)
            throw "a row has five dots";
        for (const char dot : rows[row]) {
            if (dot != '#' && dot != '.')
                throw "a dot is '#' or '.'";
            glyph[row] = std::uint8_t(glyph[row] << 1 | (dot == '#' ? 1 : 0));
        }
    }
    return glyph;
}

// A glyph and the text it shows, side by side: shows is the character the
// glyph is (empty for a blank code), alsoFor the characters it stands in for
// on the module, such as the beta that A00 offers for a sharp s.
struct Drawn {
    std::u32string_view shows;
    CharacterRom::Glyph glyph;
    std::u32string_view alsoFor = {};
};

// 0x20 to 0x7E as A00 draws them, except 0x5C and 0x7E, where A00 has the yen
// sign and an arrow and this table holds A02's backslash and tilde. Each shows
// the ASCII character of its code.
extern const std::array<CharacterRom::Glyph, 0x5F> ascii;

// A00: yen sign, right and left arrows (0x5C, 0x7E, 0x7F).
extern const Drawn a00Yen;
extern const Drawn a00RightArrow;
extern const Drawn a00LeftArrow;
// A00: 0xA0 to 0xFF, katakana, Greek and symbols.
extern const std::array<Drawn, 0x60> a00High;

// A02 draws the ASCII range one dot row lower than A00, down to the cursor
// row; these are the letters whose shapes differ as well, as A02 has them.
struct CodedGlyph {
    std::uint8_t code;
    CharacterRom::Glyph glyph;
};
extern const std::array<CodedGlyph, 7> a02OwnLetters;
// A02: the house sign at 0x7F.
extern const Drawn a02House;
// A02: 0x10 to 0x1F, arrows and symbols.
extern const std::array<Drawn, 0x10> a02Symbols;
// A02: 0x80 to 0xFF, Cyrillic, Greek, symbols and Western European letters.
extern const std::array<Drawn, 0x80> a02High;

} // namespace CharacterRomTables
