#include "hd44780/CharacterRom.h"

#include "hd44780/CharacterRomTables.h"

#include <algorithm>

namespace {

const CharacterRom::Glyph blank{};

const CharacterRom::Glyph &a00Glyph(std::uint8_t code)
{
    switch (code) {
    case 0x5C:
        return CharacterRomTables::a00Yen;
    case 0x7E:
        return CharacterRomTables::a00RightArrow;
    case 0x7F:
        return CharacterRomTables::a00LeftArrow;
    default:
        break;
    }
    if (code >= 0x20 && code < 0x7F)
        return CharacterRomTables::ascii[code - 0x20];
    if (code >= 0xA0)
        return CharacterRomTables::a00High[code - 0xA0];
    return blank;
}

// A02 sits its letters one dot row lower than A00, down to the cursor row, so
// that its accented capitals have the top row for the accent.
CharacterRom::Glyph lowered(const CharacterRom::Glyph &glyph)
{
    CharacterRom::Glyph result{};
    std::copy(glyph.begin(), glyph.end() - 1, result.begin() + 1);
    return result;
}

CharacterRom::Glyph a02Ascii(std::uint8_t code)
{
    const auto &own = CharacterRomTables::a02OwnLetters;
    const auto letter = std::ranges::find(own, code, &CharacterRomTables::CodedGlyph::code);
    if (letter != own.end())
        return letter->glyph;
    return lowered(CharacterRomTables::ascii[code - 0x20]);
}

CharacterRom::Glyph a02Glyph(std::uint8_t code)
{
    if (code >= 0x10 && code < 0x20)
        return CharacterRomTables::a02Symbols[code - 0x10];
    if (code >= 0x20 && code < 0x7F)
        return a02Ascii(code);
    if (code == 0x7F)
        return CharacterRomTables::a02House;
    if (code >= 0x80)
        return CharacterRomTables::a02High[code - 0x80];
    return blank;
}

} // namespace

CharacterRom::Glyph CharacterRom::glyph(Variant variant, std::uint8_t code)
{
    return variant == Variant::A02 ? a02Glyph(code) : a00Glyph(code);
}
