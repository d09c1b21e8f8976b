#include "hd44780/PanelGeometry.h"

#include <algorithm>
#include <charconv>

namespace PanelGeometry {

namespace {

constexpr int LineLength = 40;
constexpr int OneLineLength = 80;
constexpr int SecondLine = 0x40;

bool isKnown(DisplayType type)
{
    return std::find(DisplayTypes.begin(), DisplayTypes.end(), type) != DisplayTypes.end();
}

int wrap(int value, int length)
{
    const int rest = value % length;
    return rest < 0 ? rest + length : rest;
}

bool parseNumber(std::string_view text, int &value)
{
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<DisplayType> displayTypeFromCaption(std::string_view caption)
{
    const auto x = caption.find('x');
    DisplayType type;
    if (x == std::string_view::npos || !parseNumber(caption.substr(0, x), type.rows) ||
        !parseNumber(caption.substr(x + 1), type.columns) || !isKnown(type))
        return std::nullopt;
    // "01x8" is no caption of the program's.
    if (PanelGeometry::caption(type) != caption)
        return std::nullopt;
    return type;
}

std::string caption(DisplayType type)
{
    return std::to_string(type.rows) + 'x' + std::to_string(type.columns);
}

int rowStart(DisplayType type, int row)
{
    if (!isKnown(type) || row < 0 || row >= type.rows)
        return -1;
    const int line = row % 2 == 0 ? 0 : SecondLine;
    return line + (row / 2) * type.columns;
}

int cellAddress(DisplayType type, int row, int column, int displayShift, bool twoLines)
{
    const int start = rowStart(type, row);
    if (start < 0 || column < 0 || column >= type.columns)
        return -1;
    // 80 is a multiple of 40, so one reduction serves both modes.
    const int shift = wrap(displayShift, OneLineLength);
    if (!twoLines) {
        if (start >= SecondLine)
            return -1;
        return wrap(start + column + shift, OneLineLength);
    }
    const int line = start & SecondLine;
    return line + wrap(start - line + column + shift, LineLength);
}

std::vector<int> rowAddresses(DisplayType type, int row, int displayShift, bool twoLines)
{
    std::vector<int> addresses;
    if (rowStart(type, row) < 0)
        return addresses;
    addresses.reserve(static_cast<std::size_t>(type.columns));
    for (int column = 0; column < type.columns; ++column)
        addresses.push_back(cellAddress(type, row, column, displayShift, twoLines));
    return addresses;
}

} // namespace PanelGeometry
