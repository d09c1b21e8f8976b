#pragma once

#include <QString>

#include <optional>

// --port=i2c:DEVICE: the module on an I2C backpack reached through Linux's
// i2c-dev, with no parallel port at all.
namespace I2cPort {

inline constexpr const char *Prefix = "i2c:";

// The bus device of a port given as i2c:DEVICE (the prefix in any case, the
// device as typed); nothing for another port.
std::optional<QString> device(const QString &port);

} // namespace I2cPort
