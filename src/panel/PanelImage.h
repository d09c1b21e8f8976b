#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"

#include <vector>

class Hd44780;

// The dots that the module shows, cell by cell, with the cursor and the blink
// applied: what the panel widget draws and nothing more.
struct PanelImage {
    static constexpr std::uint8_t AllDots = 0x1F;
    static constexpr int CursorLine = 7; // the cursor is the eighth dot row

    PanelGeometry::DisplayType type;
    std::vector<CharacterRom::Glyph> cells; // row by row, left to right

    const CharacterRom::Glyph &cell(int row, int column) const
    {
        return cells[static_cast<std::size_t>(row * type.columns + column)];
    }
    bool operator==(const PanelImage &) const = default;

    // Index into cells of the cell that shows the address counter, or -1 when
    // no cursor can be seen there (display off, counter in CGRAM, address not
    // on the panel, or neither cursor nor blink on).
    static int cursorCell(const Hd44780 &controller, PanelGeometry::DisplayType type);

    // blinkBlockShown: whether the blink is in its all-dots phase.
    static PanelImage of(const Hd44780 &controller, PanelGeometry::DisplayType type,
                         bool blinkBlockShown);
};
