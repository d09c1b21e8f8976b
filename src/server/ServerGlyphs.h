#pragma once

#include "Frame.h"

#include <QString>

#include <optional>

// The few cells the server draws beyond plain characters: the parts of bars
// and big digits, the heartbeat and the icons. One small shared set, so a
// typical screen (bars of a few lengths, a clock, the heartbeat) needs no
// more than the controller's eight CGRAM slots. Where a ROM has the
// character (the full block, the arrows, play) it is a plain character.
namespace ServerGlyphs {

// The full block, in A00's ROM; what bars and title bars are made of.
inline constexpr char32_t Block = U'\u2588';

FrameCell plain(char32_t character);
// A partial horizontal bar cell: columns (1..4) lit from the left.
FrameCell hbarPart(int columns);
// A partial vertical bar cell: rows (1..7) lit from the bottom.
FrameCell vbarPart(int rows);
FrameCell heart(bool filled);

// A part of a big digit, as the digit tables spell it: '#' full block,
// 'T' top stroke, 'B' bottom stroke, '=' both, '.' a dot, ' ' blank.
FrameCell bigDigitPart(char part);
// The rows of a big digit (0..9, 10 the colon), three cells wide (the colon
// one) on `rows` rows, 2 or 4.
const char *const *bigDigit(int digit, int rows);

// An icon by its protocol name (HEART_FILLED, ARROW_UP, ...), in any case.
std::optional<FrameCell> icon(const QString &name);

} // namespace ServerGlyphs
