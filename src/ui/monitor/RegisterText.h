#pragma once

#include "text/NumberBase.h"

#include <QString>

#include <cstdint>

// How the monitor writes a register's byte: no leading zeros, no prefix, no
// padding, lower-case hexadecimal. The texts come from tables built once, so
// a refresh tick allocates nothing.
namespace RegisterText {

const QString &text(NumberBase base, std::uint8_t value);

} // namespace RegisterText
