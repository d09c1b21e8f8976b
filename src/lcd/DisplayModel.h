#pragma once

#include "sim/PanelGeometry.h"

#include <QString>

#include <cstdint>
#include <optional>

// The program's own model of the display: its geometry and the row the text
// sender is filling. The LCD is never read, so this is all the program knows
// of where text lands.
class DisplayModel {
public:
    int DisplayRows = 0;
    int DisplayColumns = 0;
    int CursorRow = 0;
    int CursorColumn = 0;

    // Applies a display type by its caption; false (and nothing changed) for
    // a caption that is not a display type.
    bool SelectDisplayType(const QString &caption);
    // Whether choosing the type starts the tracked row over at column 0, as
    // every type but 2x40 and 4x16 does.
    static bool choosingResetsColumn(PanelGeometry::DisplayType type);

    // A row counts as full once the column has reached the width; after a
    // change to a narrower type the column can stand beyond it.
    bool rowFull() const { return CursorColumn >= DisplayColumns; }

    // The model's half of the automatic line feed: moves to the next row and
    // returns the instruction that takes the controller there, if any.
    std::optional<std::uint8_t> lineFeed();

    void EndRow() { CursorColumn = DisplayColumns; }
    void characterWritten() { ++CursorColumn; }
    void resetCursor();
};
