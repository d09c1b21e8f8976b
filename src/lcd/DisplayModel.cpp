#include "lcd/DisplayModel.h"

#include <algorithm>

namespace {

constexpr std::uint8_t ClearDisplay = 0x01;
constexpr std::uint8_t ReturnHome = 0x02;
constexpr std::uint8_t SetDdramAddress = 0x80;
constexpr int LineBit = 0x40;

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
        return ReturnHome;
    return std::uint8_t(SetDdramAddress | start);
}

std::uint8_t DisplayModel::cursorAddress() const
{
    const int start = PanelGeometry::rowStart(type(), m_cursorRow - 1);
    if (start < 0)
        return 0;
    return std::uint8_t((start + m_cursorColumn) & 0x7F);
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
        if (m_inCgram)
            return false;
        moveTo(m_cursorRow, std::max(0, m_cursorColumn + (m_increment ? 1 : -1)));
    } else if (value & SetDdramAddress) {
        m_inCgram = false;
        moveToAddress(value & 0x7F);
    } else if (value & LineBit) {
        m_inCgram = true;
        return false;
    } else if (value == ClearDisplay) {
        m_inCgram = false;
        m_increment = true;
        moveTo(1, 0);
    } else if ((value & 0xFE) == ReturnHome) {
        m_inCgram = false;
        moveTo(1, 0);
    } else if ((value & 0xF8) == 0x10 && !m_inCgram) {
        // A cursor move; a display shift leaves the address where it is.
        moveTo(m_cursorRow, std::max(0, m_cursorColumn + ((value & 0x04) ? 1 : -1)));
    } else {
        if ((value & 0xFC) == 0x04)
            m_increment = (value & 0x02) != 0;
        return false;
    }
    return true;
}
