#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/ModuleWiring.h"
#include "hd44780/PanelGeometry.h"

// What a start may choose (the command line's --delay, --lcd, --rom,
// --no-init, --cgram-fallback, --wiring and --backlight);
// the defaults are the program's own. The port always starts at the default
// base.
struct StartChoices {
    int delayMs = 10;
    PanelGeometry::DisplayType display{4, 16};
    CharacterRom::Variant rom = CharacterRom::Variant::A00;
    // False: the module is taken as it stands, with no start-up initialisation.
    bool initialize = true;
    // Characters the ROM lacks drawn into free CGRAM slots (--cgram-fallback).
    bool drawMissing = false;
    ModuleWiring wiring = {};
    bool backlight = true;
};
