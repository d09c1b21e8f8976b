#include "sim/CharacterRom.h"

#include "sim/CharacterRomTables.h"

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

const CharacterRom::Glyph &a02Glyph(std::uint8_t code)
{
    if (code >= 0x10 && code < 0x20)
        return CharacterRomTables::a02Symbols[code - 0x10];
    if (code >= 0x20 && code < 0x7F)
        return CharacterRomTables::ascii[code - 0x20];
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
