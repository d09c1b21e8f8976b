/*
 * Matches the prefix and returns what follows it; "gpio:" alone gives an empty chip.
 */
#include "app/GpioPort.h"

namespace GpioPort {

std::optional<QString> chip(const QString &port)
{
    if (!port.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive))
        return std::nullopt;
    return port.mid(int(qstrlen(Prefix)));
}

} // namespace GpioPort
