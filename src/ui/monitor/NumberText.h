#pragma once

#include "ui/monitor/NumberBase.h"

#include <QString>

#include <optional>

// The two ways the program reads a number from text. Pure functions, shared by
// the number field and the port monitor.
namespace NumberText {

// An optional sign and decimal digits (leading zeros allowed) that fit in a
// signed 32-bit integer; anything else, the empty text included, is refused.
std::optional<qint32> strictDecimal(const QString &text);

// Reads like strtol: leading blanks and one sign skipped, digits of base read
// up to the first character that is not one, no digits give 0, a number
// beyond 32 bits saturates to the nearest 32-bit limit. Never fails.
qint32 lenientNumber(const QString &text, int base);

// What the user is told when strictDecimal() refuses text.
QString conversionError(const QString &text);

// The number field's rules (NumberEdit): the digits a field of the base
// takes, how it writes a value (no prefix, no padding, upper-case hex), and
// the number a text stands for, or nothing when the field refuses it. A
// maxValue of 0 means no upper limit.
QString allowedCharacters(NumberBase base);
bool isAllowedText(NumberBase base, const QString &text);
QString formatValue(NumberBase base, qint32 value);
std::optional<qint32> acceptedValue(NumberBase base, qint32 maxValue, const QString &text);

} // namespace NumberText
