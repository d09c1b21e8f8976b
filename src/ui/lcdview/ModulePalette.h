#pragma once

#include <QColor>

// The two kinds of module the window can show: the common yellow-green one
// with dark dots, and the blue one with white dots.
enum class ModuleColour { YellowGreen, Blue };

struct ModulePalette {
    QColor bezel;
    QColor glass;
    QColor litDot;
    QColor unlitDot; // faintly visible, as on a real module

    // Unlit, the glass and its dots are dark; the dots still show faintly.
    static ModulePalette of(ModuleColour colour, bool backlight = true);
};
