/*
 * Matches the prefix and returns the remainder, so "I2C:/dev/i2c-1" gives "/dev/i2c-1".
 */
#include "app/I2cPort.h"

namespace I2cPort {

std::optional<QString> device(const QString &port)
{
    if (!port.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive))
        return std::nullopt;
    return port.mid(int(qstrlen(Prefix)));
}

} // namespace I2cPort
