#include "lcd/DisplayModel.h"

namespace {

constexpr std::uint8_t ReturnHome = 0x02;
constexpr std::uint8_t SetDdramAddress = 0x80;
constexpr std::uint8_t SecondLine = 0x40;

} // namespace

const std::array<DisplayType, 11> &DisplayModel::types()
{
    static const std::array<DisplayType, 11> table{{
        {"1x8", 1, 8, true},
        {"1x10", 1, 10, true},
        {"1x16", 1, 16, true},
        {"1x20", 1, 20, true},
        {"1x40", 1, 40, true},
        {"2x10", 2, 10, true},
        {"2x16", 2, 16, true},
        {"2x20", 2, 20, true},
        {"2x40", 2, 40, false},
        {"4x16", 4, 16, false},
        {"4x20", 4, 20, true},
    }};
    return table;
}

const DisplayType *DisplayModel::findType(const QString &caption)
{
    for (const DisplayType &type : types()) {
        if (caption == QLatin1String(type.caption))
            return &type;
    }
    return nullptr;
}

bool DisplayModel::SelectDisplayType(const QString &caption)
{
    const DisplayType *type = findType(caption);
    if (!type)
        return false;
    DisplayRows = type->rows;
    DisplayColumns = type->columns;
    if (type->resetsColumn)
        CursorColumn = 0;
    return true;
}

std::optional<std::uint8_t> DisplayModel::lineFeed()
{
    std::optional<std::uint8_t> instruction;
    CursorColumn = 0;
    // At or past the last row (a type change can leave the row beyond it).
    if (CursorRow >= DisplayRows) {
        instruction = ReturnHome;
        CursorRow = 0;
    }
    // Four-row modules continue their first and second DDRAM lines: rows 3
    // and 4 start one row width after rows 1 and 2.
    switch (CursorRow) {
    case 1:
        instruction = SetDdramAddress | SecondLine;
        break;
    case 2:
        instruction = std::uint8_t(SetDdramAddress + DisplayColumns);
        break;
    case 3:
        instruction = std::uint8_t(SetDdramAddress + SecondLine + DisplayColumns);
        break;
    default:
        break;
    }
    ++CursorRow;
    return instruction;
}

void DisplayModel::resetCursor()
{
    CursorColumn = 0;
    CursorRow = 1;
}
