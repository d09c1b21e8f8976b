#pragma once

#include "hd44780/PanelGeometry.h"

#include <cstdint>
#include <optional>

// The program's own model of the display: its geometry and where the
// controller's cursor is. The LCD is never read, so the cursor follows every
// byte the controller latched (follow()), whoever sent it: the text sender,
// the keyboard, Home, an address instruction, a shift or an upload.
//
// The cursor's column may stand at the width: the row is full (or was ended
// by a line break) and the next character first starts a new row. Rows count
// from 1, columns from 0.
class DisplayModel {
public:
    int rows() const { return m_type.rows; }
    int columns() const { return m_type.columns; }
    PanelGeometry::DisplayType type() const { return m_type; }
    int cursorRow() const { return m_cursorRow; }
    int cursorColumn() const { return m_cursorColumn; }

    // The cursor starts over at row 1, column 0 of the new type. Captions
    // are the menu's and the command line's business, not the model's.
    void selectType(PanelGeometry::DisplayType type);
    // Where the controller's cursor is known to stand, without a latch.
    void placeCursor(int row, int column) { moveTo(row, column); }

    // A row counts as full once the column has reached the width; after a
    // change to a narrower type the column can stand beyond it.
    bool rowFull() const { return m_cursorColumn >= m_type.columns; }

    // The instruction that starts the row after the tracked one: the next
    // row's address, or return home after the last row. The cursor moves
    // when the controller latches it.
    std::optional<std::uint8_t> lineFeed() const;

    // Control bytes other than line breaks mark the row full.
    void EndRow() { m_cursorColumn = m_type.columns; }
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
    // Where in CGRAM the next data byte lands, while addressInCgram().
    int cgramAddress() const { return m_cgramAddress; }
    // The DDRAM address of the tracked cursor, for taking the controller
    // back there.
    std::uint8_t cursorAddress() const;
    // The entry mode as last latched: whether the address counts up, and
    // whether the display moves with each character (a clear keeps that).
    bool increments() const { return m_increment; }
    bool shiftsDisplay() const { return m_entryShift; }

private:
    void moveToAddress(int address);
    void moveTo(int row, int column);

    PanelGeometry::DisplayType m_type;
    int m_cursorRow = 0;
    int m_cursorColumn = 0;
    bool m_inCgram = false;
    int m_cgramAddress = 0;
    bool m_increment = true;
    bool m_entryShift = false;
    bool m_endedByBreak = false;
};
