#pragma once

#include <QString>

#include <cstdint>

// How the monitor writes a register's byte: no leading zeros, no prefix, no
// padding, lower-case hexadecimal. The texts come from tables built once, so
// a refresh tick allocates nothing.
namespace RegisterText {

enum Form { Decimal, Hexadecimal, Binary, FormCount };

const QString &text(Form form, std::uint8_t value);

} // namespace RegisterText
