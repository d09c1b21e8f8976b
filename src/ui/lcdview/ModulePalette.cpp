/*
 * Starts from the colours of a backlit module and, with the backlight off, derives darker ones
 * from them.
 */
#include "ui/lcdview/ModulePalette.h"

namespace {

ModulePalette lit(ModuleColour colour)
{
    switch (colour) {
    case ModuleColour::Blue:
        return {QColor(0x20, 0x22, 0x26), QColor(0x1E, 0x4C, 0xD4), QColor(0xF0, 0xF4, 0xFF),
                QColor(0x2A, 0x5A, 0xE0)};
    case ModuleColour::YellowGreen:
        break;
    }
    return {QColor(0x20, 0x22, 0x26), QColor(0xA4, 0xC4, 0x3C), QColor(0x1C, 0x2A, 0x10),
            QColor(0x96, 0xB6, 0x36)};
}

} // namespace

ModulePalette ModulePalette::of(ModuleColour colour, bool backlight)
{
    ModulePalette palette = lit(colour);
    if (!backlight) {
        // Must come first: the dot colours below are taken from the glass already darkened.
        palette.glass = palette.glass.darker(300);
        palette.unlitDot = palette.glass.darker(112);
        // Blue's near-white dots cannot just be dimmed: brightness 255 / 2.5 = 102 would still
        // outshine the glass at 212 / 3, about 70.
        palette.litDot =
            colour == ModuleColour::Blue ? palette.glass.darker(160) : palette.litDot.darker(250);
    }
    return palette;
}
