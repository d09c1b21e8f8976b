#include "lcd/DisplayModel.h"

#include "lcd/LcdLink.h"

namespace {

constexpr std::uint8_t ReturnHome = 0x02;

} // namespace

bool DisplayModel::choosingResetsColumn(PanelGeometry::DisplayType type)
{
    return type != PanelGeometry::DisplayType{2, 40} && type != PanelGeometry::DisplayType{4, 16};
}

bool DisplayModel::SelectDisplayType(const QString &caption)
{
    const auto type = PanelGeometry::displayTypeFromCaption(caption.toStdString());
    if (!type)
        return false;
    DisplayRows = type->rows;
    DisplayColumns = type->columns;
    if (choosingResetsColumn(*type))
        CursorColumn = 0;
    return true;
}

std::optional<std::uint8_t> DisplayModel::lineFeed()
{
    CursorColumn = 0;
    // At or past the last row (a type change can leave the row beyond it).
    if (CursorRow >= DisplayRows) {
        CursorRow = 1;
        return ReturnHome;
    }
    // The 1-based row just ended is the 0-based index of the next one.
    const int start = PanelGeometry::rowStart({DisplayRows, DisplayColumns}, CursorRow);
    ++CursorRow;
    if (CursorRow == 1 || start < 0)
        return std::nullopt;
    return std::uint8_t(LcdLink::SetDdramAddress | start);
}

void DisplayModel::resetCursor()
{
    CursorColumn = 0;
    CursorRow = 1;
}
