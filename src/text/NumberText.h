#pragma once

#include "text/NumberBase.h"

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

// The digits of base alone, leading zeros allowed, making a number from 0 to
// top; anything else (empty, a sign, a blank, a digit of another base) is
// refused. However many digits come, the number is read without overflow.
std::optional<qint32> numberInRange(NumberBase base, const QString &text, qint32 top);
// How the user calls the base in a message: "decimal", "hex", "binary".
QString baseWord(NumberBase base);
// The range as the base writes it, the low end as wide as the high one
// except in decimal: "0 to 255", "00 to FF", "00000000 to 11111111".
QString rangeText(NumberBase base, qint32 top);
// Why numberInRange() refused text, naming the field:
// "Data register (hex): 'abc' is not a byte: 00 to FF". A very long text is
// shortened in the message.
QString rangeRefusal(const QString &field, NumberBase base, const QString &text,
                     const QString &valueName, qint32 top);

// The number field's rules (NumberEdit): the digits a field of the base
// takes, how it writes a value (no prefix, no padding, upper-case hex), and
// the number a text stands for, or nothing when the field refuses it. A
// maxValue of 0 means no upper limit.
QString allowedCharacters(NumberBase base);
bool isAllowedText(NumberBase base, const QString &text);
QString formatValue(NumberBase base, qint32 value);
std::optional<qint32> acceptedValue(NumberBase base, qint32 maxValue, const QString &text);

} // namespace NumberText
