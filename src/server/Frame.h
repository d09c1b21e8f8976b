#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the shown screen puts in each cell of the module: a character, or a
// glyph of the server's own (a part of a bar, a piece of a big digit, an
// icon) that needs a CGRAM slot, with a character to stand in for it when
// no slot is left.
struct FrameCell {
    char32_t character = U' ';
    // Five dots a row in the low bits, top row first; used when hasGlyph.
    std::array<std::uint8_t, 8> glyph{};
    bool hasGlyph = false;
    friend bool operator==(const FrameCell &, const FrameCell &) = default;
};

// One picture of the whole module, as the server wants it shown. Rows and
// columns count from 0.
struct Frame {
    enum class Cursor { Off, Underline, Block };

    Frame() = default;
    Frame(int rowCount, int columnCount)
        : rows(rowCount)
        , columns(columnCount)
        , cells(std::size_t(rowCount * columnCount))
    {}

    FrameCell &at(int row, int column) { return cells[std::size_t(row * columns + column)]; }
    const FrameCell &at(int row, int column) const
    {
        return cells[std::size_t(row * columns + column)];
    }

    int rows = 0;
    int columns = 0;
    std::vector<FrameCell> cells;
    Cursor cursor = Cursor::Off;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool backlight = true;
    friend bool operator==(const Frame &, const Frame &) = default;
};
