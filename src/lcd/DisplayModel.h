#pragma once

#include "hd44780/PanelGeometry.h"

#include <QString>

#include <cstdint>
#include <optional>

// The program's own model of the display: its geometry and where the
// controller's cursor is. The LCD is never read, so the cursor follows every
// byte the controller latched (follow()), whoever sent it: the text sender,
// the keyboard, Home, an address instruction, a shift or an upload.
//
// CursorColumn may stand at DisplayColumns: the row is full (or was ended by
// a line break) and the next character first starts a new row.
class DisplayModel {
public:
    int DisplayRows = 0;
    int DisplayColumns = 0;
    int CursorRow = 0;
    int CursorColumn = 0;

    PanelGeometry::DisplayType type() const { return {DisplayRows, DisplayColumns}; }

    // Applies a display type by its caption; false (and nothing changed) for
    // a caption that is not a display type. The cursor starts over at row 1,
    // column 0 of the new type.
    bool SelectDisplayType(const QString &caption);
    void selectType(PanelGeometry::DisplayType type);

    // A row counts as full once the column has reached the width; after a
    // change to a narrower type the column can stand beyond it.
    bool rowFull() const { return CursorColumn >= DisplayColumns; }

    // The instruction that starts the row after the tracked one: the next
    // row's address, or return home after the last row. The cursor moves
    // when the controller latches it.
    std::optional<std::uint8_t> lineFeed() const;

    // Control bytes other than line breaks mark the row full.
    void EndRow() { CursorColumn = DisplayColumns; }
    // A line break ends the row once: a row the characters filled is ended
    // already, and only a row that a line break ended before gets a line
    // feed of its own (an empty line).
    bool lineBreakNeedsFeed() const { return rowFull() && m_endedByBreak; }
    void endRowByBreak()
    {
        EndRow();
        m_endedByBreak = true;
    }

    // Follows one byte the controller latched; true when it placed the
    // tracked cursor (on the same cell, maybe).
    bool follow(bool isData, std::uint8_t value);
    // Whether the controller's address counter points into CGRAM, where
    // characters for the display must not go.
    bool addressInCgram() const { return m_inCgram; }
    // The DDRAM address of the tracked cursor, for taking the controller
    // back there.
    std::uint8_t cursorAddress() const;

private:
    void moveToAddress(int address);
    void moveTo(int row, int column);

    bool m_inCgram = false;
    bool m_increment = true;
    bool m_endedByBreak = false;
};
