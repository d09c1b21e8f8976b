#include "lcd/DisplayModel.h"

#include "hd44780/Instruction.h"

#include <algorithm>

namespace {

constexpr int LineBit = 0x40; // of a DDRAM address: the second line

} // namespace

void DisplayModel::selectType(PanelGeometry::DisplayType type)
{
    m_type = type;
    moveTo(1, 0);
}

std::optional<std::uint8_t> DisplayModel::lineFeed() const
{
    // The 1-based row just ended is the 0-based index of the next one.
    const int start = PanelGeometry::rowStart(type(), m_cursorRow);
    if (m_cursorRow >= m_type.rows || start < 0)
        return Instruction::returnHome();
    return Instruction::setDdramAddress(start);
}

std::uint8_t DisplayModel::cursorAddress() const
{
    const int start = PanelGeometry::rowStart(type(), m_cursorRow - 1);
    if (start < 0)
        return 0;
    return std::uint8_t((start + m_cursorColumn) & Instruction::DdramAddressMask);
}

void DisplayModel::moveTo(int row, int column)
{
    m_endedByBreak = false;
    m_cursorRow = row;
    m_cursorColumn = column;
}

void DisplayModel::moveToAddress(int address)
{
    // The row that shows the address, else the row of the same line that
    // the address lies beyond: its column is then past the row's end, and
    // the next character starts the row after it.
    int bestRow = -1;
    int bestStart = -1;
    for (int row = 0; row < m_type.rows; ++row) {
        const int start = PanelGeometry::rowStart(type(), row);
        if (start < 0 || (start & LineBit) != (address & LineBit) || start > address)
            continue;
        if (address < start + m_type.columns) {
            moveTo(row + 1, address - start);
            return;
        }
        if (start > bestStart) {
            bestStart = start;
            bestRow = row;
        }
    }
    if (bestRow >= 0)
        moveTo(bestRow + 1, address - bestStart);
    else
        moveTo(m_type.rows, m_type.columns);
}

bool DisplayModel::follow(bool isData, std::uint8_t value)
{
    if (isData) {
        // A character for CGRAM moves the CGRAM address, not the cursor.
        if (m_inCgram) {
            m_cgramAddress =
                (m_cgramAddress + (m_increment ? 1 : -1)) & Instruction::CgramAddressMask;
            return false;
        }
        moveTo(m_cursorRow, std::max(0, m_cursorColumn + (m_increment ? 1 : -1)));
        return true;
    }
    using Instruction::Kind;
    switch (Instruction::kindOf(value)) {
    case Kind::SetDdramAddress:
        m_inCgram = false;
        moveToAddress(Instruction::address(value));
        return true;
    case Kind::SetCgramAddress:
        m_inCgram = true;
        m_cgramAddress = value & Instruction::CgramAddressMask;
        return false;
    case Kind::ClearDisplay:
        m_inCgram = false;
        m_increment = true;
        moveTo(1, 0);
        return true;
    case Kind::ReturnHome:
        m_inCgram = false;
        moveTo(1, 0);
        return true;
    case Kind::CursorOrDisplayShift:
        // A cursor move; a display shift leaves the address where it is.
        if ((value & Instruction::ShiftDisplayBit) || m_inCgram)
            return false;
        moveTo(m_cursorRow,
               std::max(0, m_cursorColumn + ((value & Instruction::ShiftRightBit) ? 1 : -1)));
        return true;
    case Kind::EntryModeSet:
        m_increment = (value & Instruction::IncrementBit) != 0;
        m_entryShift = (value & Instruction::EntryShiftBit) != 0;
        return false;
    case Kind::DisplayControl:
    case Kind::FunctionSet:
    case Kind::None:
        break;
    }
    return false;
}
