#include "ServerGlyphs.h"

#include <QHash>

namespace ServerGlyphs {

namespace {

using Rows = std::array<std::uint8_t, 8>;

FrameCell glyph(const Rows &rows, char32_t standIn)
{
    FrameCell cell;
    cell.character = standIn;
    cell.glyph = rows;
    cell.hasGlyph = true;
    return cell;
}

// Strokes three rows thick, so the digits read at a distance.
constexpr Rows TopStroke{0x1F, 0x1F, 0x1F, 0, 0, 0, 0, 0};
constexpr Rows BottomStroke{0, 0, 0, 0, 0, 0x1F, 0x1F, 0x1F};
constexpr Rows BothStrokes{0x1F, 0x1F, 0x1F, 0, 0, 0x1F, 0x1F, 0x1F};
constexpr Rows Dot{0, 0, 0x0E, 0x0E, 0x0E, 0, 0, 0};

// Big digits, each row three parts wide; the middle stroke sits at the
// bottom of the upper half.
const char *const TwoRowDigits[11][2] = {
    {"#T#", "#B#"}, {"T# ", "B#B"}, {"==#", "#BB"}, {"==#", "BB#"}, {"#B#", "  #"}, {"#==", "BB#"},
    {"#==", "#B#"}, {"TT#", "  #"}, {"#=#", "#B#"}, {"#=#", "BB#"}, {".", "."},
};
const char *const FourRowDigits[11][4] = {
    {"#T#", "# #", "# #", "#B#"}, {"T# ", " # ", " # ", "B#B"}, {"TT#", "BB#", "#  ", "#BB"},
    {"TT#", "BB#", "  #", "BB#"}, {"# #", "#B#", "  #", "  #"}, {"#TT", "#BB", "  #", "BB#"},
    {"#TT", "#BB", "# #", "#B#"}, {"TT#", "  #", "  #", "  #"}, {"#T#", "#B#", "# #", "#B#"},
    {"#T#", "#B#", "  #", "BB#"}, {" ", ".", ".", " "},
};

QHash<QString, FrameCell> makeIcons()
{
    // The checkbox, heart and media glyphs are the server's own; the rest
    // are characters one of the ROMs has.
    return {
        {QStringLiteral("BLOCK_FILLED"), plain(Block)},
        {QStringLiteral("HEART_OPEN"), heart(false)},
        {QStringLiteral("HEART_FILLED"), heart(true)},
        {QStringLiteral("ARROW_UP"), plain(U'\u2191')},
        {QStringLiteral("ARROW_DOWN"), plain(U'\u2193')},
        {QStringLiteral("ARROW_LEFT"), plain(U'\u2190')},
        {QStringLiteral("ARROW_RIGHT"), plain(U'\u2192')},
        {QStringLiteral("CHECKBOX_OFF"), glyph({0, 0x1F, 0x11, 0x11, 0x11, 0x1F, 0, 0}, U'\u2610')},
        {QStringLiteral("CHECKBOX_ON"), glyph({0, 0x1F, 0x13, 0x15, 0x19, 0x1F, 0, 0}, U'\u2611')},
        {QStringLiteral("CHECKBOX_GRAY"),
         glyph({0, 0x1F, 0x15, 0x1B, 0x15, 0x1F, 0, 0}, U'\u2592')},
        {QStringLiteral("SELECTOR_AT_LEFT"), plain(U'\u25B6')},
        {QStringLiteral("SELECTOR_AT_RIGHT"), plain(U'\u25C0')},
        {QStringLiteral("ELLIPSIS"), glyph({0, 0, 0, 0, 0, 0, 0x15, 0}, U'\u2026')},
        {QStringLiteral("STOP"), glyph({0, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0, 0}, U'\u25A0')},
        {QStringLiteral("PAUSE"), plain(U'\u23F8')},
        {QStringLiteral("PLAY"), plain(U'\u25B6')},
        {QStringLiteral("PLAYR"), plain(U'\u25C0')},
        {QStringLiteral("FF"), glyph({0, 0x14, 0x0A, 0x05, 0x0A, 0x14, 0, 0}, U'\u23E9')},
        {QStringLiteral("FR"), glyph({0, 0x05, 0x0A, 0x14, 0x0A, 0x05, 0, 0}, U'\u23EA')},
        {QStringLiteral("NEXT"), glyph({0, 0x11, 0x19, 0x1D, 0x19, 0x11, 0, 0}, U'\u23ED')},
        {QStringLiteral("PREV"), glyph({0, 0x11, 0x13, 0x17, 0x13, 0x11, 0, 0}, U'\u23EE')},
        {QStringLiteral("REC"), plain(U'\u25CF')},
    };
}

} // namespace

FrameCell plain(char32_t character)
{
    FrameCell cell;
    cell.character = character;
    return cell;
}

FrameCell hbarPart(int columns)
{
    const auto lit = std::uint8_t((0x1F << (5 - columns)) & 0x1F);
    Rows rows;
    rows.fill(lit);
    // Half lit or more reads as a block when no slot is left for the glyph.
    return glyph(rows, columns * 2 >= 5 ? Block : U' ');
}

FrameCell vbarPart(int rows)
{
    Rows lit{};
    for (int row = 8 - rows; row < 8; ++row)
        lit[std::size_t(row)] = 0x1F;
    return glyph(lit, rows * 2 >= 8 ? Block : U' ');
}

FrameCell heart(bool filled)
{
    return filled ? glyph({0, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0, 0}, U'\u2665')
                  : glyph({0, 0x0A, 0x15, 0x11, 0x0A, 0x04, 0, 0}, U'\u2661');
}

FrameCell bigDigitPart(char part)
{
    switch (part) {
    case '#':
        return plain(Block);
    case 'T':
        return glyph(TopStroke, U'\u2580');
    case 'B':
        return glyph(BottomStroke, U'\u2584');
    case '=':
        return glyph(BothStrokes, U'=');
    case '.':
        return glyph(Dot, U'\u2022');
    default:
        return plain(U' ');
    }
}

const char *const *bigDigit(int digit, int rows)
{
    return rows >= 4 ? FourRowDigits[digit] : TwoRowDigits[digit];
}

std::optional<FrameCell> icon(const QString &name)
{
    static const QHash<QString, FrameCell> icons = makeIcons();
    const auto found = icons.constFind(name.toUpper());
    if (found == icons.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace ServerGlyphs
