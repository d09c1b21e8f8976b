#include "panel/LcdCharacters.h"

#include <array>

namespace {

using Codes = std::array<char32_t, 32>;

// A00 0xE0 to 0xFF: Greek, accented letters and symbols. The letters with
// descenders (g, j, p, q, y) are plain Latin letters on the module too.
constexpr Codes a00Symbols = {
    U'\u03B1', U'\u00E4', U'\u03B2', U'\u03B5', U'\u03BC', U'\u03C3', U'\u03C1', U'g',
    U'\u221A', U'\u207B', U'j',      U'\u02E3', U'\u00A2', U'\u00A3', U'\u00F1', U'\u00F6',
    U'p',      U'q',      U'\u03B8', U'\u221E', U'\u03A9', U'\u00FC', U'\u03A3', U'\u03C0',
    U'x',      U'y',      U'\u5343', U'\u4E07', U'\u5186', U'\u00F7', U' ',      U'\u2588',
};
constexpr std::uint8_t a00XBar = 0xF8; // x with a bar: needs a combining macron

// A02 0x10 to 0x1F: triangles, quotes and arrows (padded to 32).
constexpr Codes a02Symbols = {
    U'\u25B6', U'\u25C0', U'\u201C', U'\u201D', U'\u23EB', U'\u23EC', U'\u25CF', U'\u21B5',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u2264', U'\u2265', U'\u25B2', U'\u25BC',
};

// A02 0x80 to 0x9F: Cyrillic capitals, then Greek and music signs.
constexpr Codes a02Cyrillic = {
    U'\u0411', U'\u0414', U'\u0416', U'\u0417', U'\u0418', U'\u0419', U'\u041B', U'\u041F',
    U'\u0423', U'\u0426', U'\u0427', U'\u0428', U'\u0429', U'\u042A', U'\u042B', U'\u042D',
    U'\u03B1', U'\u266A', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u266B', U'\u03C4',
    U'\u237E', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u2665', U'\u03B5', U'\u2229',
};

QString fromCodePoint(char32_t point)
{
    return QString::fromUcs4(&point, 1);
}

char32_t a00(std::uint8_t code)
{
    switch (code) {
    case 0x5C:
        return U'\u00A5'; // yen sign
    case 0x7E:
        return U'\u2192'; // right arrow
    case 0x7F:
        return U'\u2190'; // left arrow
    default:
        break;
    }
    if (code >= 0x20 && code < 0x7F)
        return code;
    // Half-width katakana sit in the same order as in Unicode's half-width block.
    if (code >= 0xA1 && code <= 0xDF)
        return U'\uFF61' + (code - 0xA1);
    if (code >= 0xE0)
        return a00Symbols[code - 0xE0];
    return U' ';
}

// The European ROM keeps Latin-1 in its upper half, with a few exceptions.
char32_t a02Latin(std::uint8_t code)
{
    switch (code) {
    case 0xA0:
        return U'\u23F8'; // pause sign, where Latin-1 has its no-break space
    case 0xA8:
        return U'\u0192'; // florin
    case 0xAC:
        return U'\u042E'; // Cyrillic Yu
    case 0xAD:
        return U'\u042F'; // Cyrillic Ya
    case 0xAF:
        return U'\u2018'; // opening single quote
    case 0xB4:
        return U'\u20A7'; // peseta
    case 0xB8:
        return U'\u03C9'; // omega
    default:
        return code;
    }
}

char32_t a02(std::uint8_t code)
{
    if (code >= 0x10 && code < 0x20)
        return a02Symbols[code - 0x10];
    if (code >= 0x20 && code < 0x7F)
        return code;
    if (code == 0x7F)
        return U'\u2302'; // house
    if (code >= 0x80 && code < 0xA0)
        return a02Cyrillic[code - 0x80];
    if (code >= 0xA0)
        return a02Latin(code);
    return U' ';
}

} // namespace

namespace LcdCharacters {

QString text(CharacterRom::Variant rom, std::uint8_t code)
{
    if (code < 0x10)
        return QString(QChar(CgramCharacter));
    if (rom == CharacterRom::Variant::A00) {
        if (code == a00XBar)
            return QStringLiteral("x\u0304");
        return fromCodePoint(a00(code));
    }
    return fromCodePoint(a02(code));
}

} // namespace LcdCharacters
