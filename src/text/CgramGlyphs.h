#pragma once

#include "hd44780/CharacterRom.h"

#include <optional>

// Glyphs for characters a module's ROM lacks, to draw into CGRAM: the other
// ROM's glyph where it has the character ("é" from A02 for an A00 module),
// else one of the program's own few (the euro sign, which neither ROM has).
std::optional<CharacterRom::Glyph> cgramGlyph(char32_t character, CharacterRom::Variant rom);
