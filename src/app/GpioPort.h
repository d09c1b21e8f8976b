#pragma once

#include <QString>

#include <optional>

// --port=gpio:CHIP: the module on the lines of a GPIO chip (a Raspberry Pi's
// header), reached through libgpiod, with the lines that --gpio names.
namespace GpioPort {

inline constexpr const char *Prefix = "gpio:";

// The chip of a port given as gpio:CHIP (the prefix in any case, the chip
// as typed); nothing for another port.
std::optional<QString> chip(const QString &port);

} // namespace GpioPort
