#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "server/Frame.h"
#include "server/GlyphSlots.h"

#include <QHash>

#include <cstdint>
#include <optional>
#include <vector>

class LcdLink;

// Brings the module to show the server's frames through the LCD link, like
// every other command: only the cells whose picture changes are written, a
// DDRAM address only where the controller's address counter is not already
// there, glyphs into CGRAM slots that are uploaded once and reused. It keeps
// its own picture of the module (the code in each cell, the bitmap in each
// slot), so whoever else writes the module must say so with forget().
class FrameWriter {
public:
    explicit FrameWriter(LcdLink &link);

    struct Written {
        // Every byte latched: instructions, data, CGRAM rows.
        int bytes = 0;
        // Cells whose picture changed, a cell that shows a rewritten slot
        // too; on a first show, the cells that are not blank.
        int changedCells = 0;
    };
    // Nothing at all while the link runs another activity: the caller
    // tries again with its next frame. Cells outside the frame are blank;
    // the frame's cells outside the module are not shown.
    Written show(const Frame &frame);
    // Someone else wrote to the module: the next show clears it and draws
    // the frame from scratch.
    void forget() { m_fresh = true; }

private:
    // Where the controller's address counter stands, when the writer knows.
    struct Counter {
        bool inCgram = false;
        int address = 0;
        bool operator==(const Counter &) const = default;
    };

    // What a frame asks for: each cell's code, and the slots that must be
    // uploaded first (already taken as held).
    struct Plan {
        std::vector<std::uint8_t> codes;
        std::vector<int> uploads;
    };

    void layOut(PanelGeometry::DisplayType type);
    void clear();
    Plan planFor(const Frame &frame);
    bool needsWriting(const Frame &frame, const Plan &plan) const;
    void keepEntryMode();
    void upload(int slot, const GlyphSlots::Bitmap &bitmap);
    void writeCell(int address, std::uint8_t code);
    // The display control bits the frame's cursor needs, and the address
    // of the cell it stands on (-1 when it is not shown).
    std::uint8_t wantedControl(const Frame &frame) const;
    int cursorAddress(const Frame &frame) const;
    void showCursor(const Frame &frame);
    std::uint8_t romCode(char32_t character);
    void instruction(std::uint8_t byte);
    void data(std::uint8_t byte);

    LcdLink &m_link;
    bool m_fresh = true;
    PanelGeometry::DisplayType m_type;
    // Each cell's DDRAM address, row by row, and the cells in address order,
    // so that a run that leaves one row's end for the next row's start (a
    // four-row module's rows 1 and 3) needs no address between.
    std::vector<int> m_addresses;
    std::vector<int> m_byAddress;
    // The code each cell holds.
    std::vector<std::uint8_t> m_shown;
    GlyphSlots m_slots;
    std::optional<Counter> m_counter;
    int m_bytes = 0;
    std::optional<CharacterRom::Variant> m_codesRom;
    QHash<char32_t, std::uint8_t> m_codes;
};
