#include "hd44780/CharacterRom.h"

#include "hd44780/CharacterRomTables.h"

#include <algorithm>

namespace {

using CharacterRomTables::Drawn;

const CharacterRom::Glyph blank{};

// The ASCII characters, each one at its own code, for the views of shows().
constexpr auto asciiText = [] {
    std::array<char32_t, 0x80> text{};
    for (std::size_t code = 0; code < text.size(); ++code)
        text[code] = char32_t(code);
    return text;
}();

std::u32string_view asciiShows(std::uint8_t code)
{
    return {&asciiText[code], 1};
}

// The codes whose glyph has a text of its own in the tables; the rest of
// 0x20 to 0x7E shows ASCII.
const Drawn *a00Drawn(std::uint8_t code)
{
    switch (code) {
    case 0x5C:
        return &CharacterRomTables::a00Yen;
    case 0x7E:
        return &CharacterRomTables::a00RightArrow;
    case 0x7F:
        return &CharacterRomTables::a00LeftArrow;
    default:
        break;
    }
    if (code >= 0xA0)
        return &CharacterRomTables::a00High[code - 0xA0];
    return nullptr;
}

const Drawn *a02Drawn(std::uint8_t code)
{
    if (code >= 0x10 && code < 0x20)
        return &CharacterRomTables::a02Symbols[code - 0x10];
    if (code == 0x7F)
        return &CharacterRomTables::a02House;
    if (code >= 0x80)
        return &CharacterRomTables::a02High[code - 0x80];
    return nullptr;
}

const Drawn *drawn(CharacterRom::Variant variant, std::uint8_t code)
{
    return variant == CharacterRom::Variant::A02 ? a02Drawn(code) : a00Drawn(code);
}

bool isAscii(std::uint8_t code)
{
    return code >= 0x20 && code < 0x7F;
}

CharacterRom::Glyph a00Glyph(std::uint8_t code)
{
    if (const Drawn *own = a00Drawn(code))
        return own->glyph;
    if (isAscii(code))
        return CharacterRomTables::ascii[code - 0x20];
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
    if (const Drawn *own = a02Drawn(code))
        return own->glyph;
    if (isAscii(code))
        return a02Ascii(code);
    return blank;
}

} // namespace

CharacterRom::Glyph CharacterRom::glyph(Variant variant, std::uint8_t code)
{
    return variant == Variant::A02 ? a02Glyph(code) : a00Glyph(code);
}

std::u32string_view CharacterRom::shows(Variant variant, std::uint8_t code)
{
    if (const Drawn *own = drawn(variant, code))
        return own->shows;
    return isAscii(code) ? asciiShows(code) : std::u32string_view();
}

std::u32string_view CharacterRom::alsoFor(Variant variant, std::uint8_t code)
{
    const Drawn *own = drawn(variant, code);
    return own ? own->alsoFor : std::u32string_view();
}

std::string_view CharacterRom::name(Variant variant)
{
    return variant == Variant::A02 ? "A02" : "A00";
}
