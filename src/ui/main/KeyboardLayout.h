#pragma once

#include <QRect>
#include <QSize>

#include <cstddef>
#include <span>

// One key of the on-screen keyboard and its place on a grid of half-key
// units: five rows, each 30 units wide.
struct KeyboardKey {
    enum Kind { Character, Tab, Caps, Shift, Enter, Backspace };

    Kind kind;
    const char *name; // objectName
    char plain;       // character keys only
    char shifted;
    int row;
    int column;
    int width;
};

inline constexpr int KeyboardRows = 5;
inline constexpr int KeyboardUnits = 30;

std::span<const KeyboardKey> keyboardKeys();

// With exactly one of Shift and Caps on, letters are upper case and the other
// keys give their shifted signs.
char keyCharacter(const KeyboardKey &key, bool shift, bool caps);

// Where a key sits on a keyboard of the given size, a pixel of gap to the
// right and below.
QRect keyRect(const KeyboardKey &key, QSize size);

enum class KeyStep { Left, Right, Up, Down };

// The key that an arrow key moves to from keyboardKeys()[index]: the next one
// along its row, or the one above or below whose middle lies nearest (the
// left one of two as near). At an edge it stays where it is.
std::size_t keyNeighbour(std::size_t index, KeyStep step);
