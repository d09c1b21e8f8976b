#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The display types the program knows and which DDRAM address each character
// cell of such a module shows: the one home of both, for the program's line
// feed and for the simulated module's panel. Rows and columns count from 0
// here. Pure functions; the controller model is not involved.
namespace PanelGeometry {

// Rows by columns; its caption is "4x16" and the like.
struct DisplayType {
    int rows = 0;
    int columns = 0;
    bool operator==(const DisplayType &) const = default;
};

// The display types the main window offers, in menu order.
inline constexpr std::array<DisplayType, 11> DisplayTypes = {{
    {1, 8},
    {1, 10},
    {1, 16},
    {1, 20},
    {1, 40},
    {2, 10},
    {2, 16},
    {2, 20},
    {2, 40},
    {4, 16},
    {4, 20},
}};

// "4x16" and the like; nothing for a caption that names no display type
// exactly as caption() writes it.
std::optional<DisplayType> displayTypeFromCaption(std::string_view caption);
std::string caption(DisplayType type);

// Address of a row's first cell with the display unshifted, or -1 when the
// type has no such row. Four-row modules are two long lines cut in halves:
// rows start at 0x00, 0x40, columns, 0x40 + columns.
int rowStart(DisplayType type, int row);

// Address that a cell shows after the display has been shifted left by
// displayShift cells (negative: right). In two-line mode each line turns
// within its 40 cells; in one-line mode the first line runs over all 80 and
// rows on the second line show nothing. -1 for no address.
int cellAddress(DisplayType type, int row, int column, int displayShift, bool twoLines);

// The addresses of one row, left to right, as cellAddress() gives them.
std::vector<int> rowAddresses(DisplayType type, int row, int displayShift, bool twoLines);

} // namespace PanelGeometry
