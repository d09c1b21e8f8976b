#include "text/CgramGlyphs.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Drawn in A02's manner: the letter's body in rows 1 to 7.
// clang-format off
constexpr std::array<std::pair<char32_t, CharacterRom::Glyph>, 1> ownGlyphs = {{
    {U'€', {0b00000,
            0b00110,
            0b01001,
            0b11110,
            0b01000,
            0b11110,
            0b01001,
            0b00110}},
}};
// clang-format on

} // namespace

std::optional<CharacterRom::Glyph> cgramGlyph(char32_t character, CharacterRom::Variant rom)
{
    const auto other =
        rom == CharacterRom::Variant::A00 ? CharacterRom::Variant::A02 : CharacterRom::Variant::A00;
    for (int code = 0x10; code <= 0xFF; ++code) {
        const std::u32string_view shows = CharacterRom::shows(other, std::uint8_t(code));
        if (shows.size() == 1 && shows.front() == character)
            return CharacterRom::glyph(other, std::uint8_t(code));
    }
    for (const auto &[own, glyph] : ownGlyphs) {
        if (own == character)
            return glyph;
    }
    return std::nullopt;
}
