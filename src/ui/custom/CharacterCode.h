#pragma once

#include "ui/custom/CharacterBitmap.h"

#include <QString>

#include <optional>

// The character as source code and back: the eight row values as a C array
// initialiser, ready for a microcontroller's character-loading call, and such
// a list read from pasted text. Pure functions.
namespace CharacterCode {

// "{0x1E, 0x08, 0x0C, 0x1B, 0x0C, 0x08, 0x1E, 0x00}": the bytes that a Send
// loads, each value's low eight bits.
QString toCode(const CharacterBitmap::RowValues &rows);

struct Parsed {
    std::optional<CharacterBitmap::RowValues> rows;
    // Says what is wrong when rows is empty.
    QString error;
};

// Eight numbers, decimal, 0x hexadecimal or 0b binary, separated by commas
// or blanks; the braces of an initialiser, and a declaration before them,
// may come along. Each number must fit a byte.
Parsed fromCode(const QString &text);

} // namespace CharacterCode
