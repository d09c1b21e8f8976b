#include "panel/PanelImage.h"

#include "sim/Hd44780.h"

int PanelImage::cursorCell(const Hd44780 &controller, PanelGeometry::DisplayType type)
{
    if (!controller.displayOn() || controller.addressInCgram() ||
        !(controller.cursorOn() || controller.blinkOn()))
        return -1;
    for (int row = 0; row < type.rows; ++row) {
        for (int column = 0; column < type.columns; ++column) {
            if (PanelGeometry::cellAddress(type, row, column, controller.displayShift(),
                                           controller.twoLines()) == controller.addressCounter())
                return row * type.columns + column;
        }
    }
    return -1;
}

PanelImage PanelImage::of(const Hd44780 &controller, PanelGeometry::DisplayType type,
                          bool blinkBlockShown)
{
    PanelImage image;
    image.type = type;
    const int count = type.rows > 0 && type.columns > 0 ? type.rows * type.columns : 0;
    image.cells.assign(static_cast<std::size_t>(count), CharacterRom::Glyph{});
    if (!controller.displayOn())
        return image;
    for (int row = 0; row < type.rows; ++row) {
        for (int column = 0; column < type.columns; ++column) {
            const int address = PanelGeometry::cellAddress(
                type, row, column, controller.displayShift(), controller.twoLines());
            if (address >= 0)
                image.cells[static_cast<std::size_t>(row * type.columns + column)] =
                    controller.glyph(controller.ddramAt(address));
        }
    }
    const int cursor = cursorCell(controller, type);
    if (cursor < 0)
        return image;
    CharacterRom::Glyph &glyph = image.cells[static_cast<std::size_t>(cursor)];
    if (controller.blinkOn() && blinkBlockShown)
        glyph.fill(AllDots);
    else if (controller.cursorOn())
        glyph[CursorLine] = AllDots;
    return image;
}
