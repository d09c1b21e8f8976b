#include "Latches.h"

#include "BusLog.h"

QString latchedBytes(const BusLog &log, const QString &controlAddress, const QString &dataAddress)
{
    QString result;
    int data = 0;
    int control = 0;
    for (const QString &entry : log.entries()) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() != 3 || parts[0] != QLatin1String("W"))
            continue;
        const int value = parts[2].toInt(nullptr, 16);
        if (parts[1] == dataAddress) {
            data = value;
        } else if (parts[1] == controlAddress) {
            const bool falling = (control & 0x04) && !(value & 0x04);
            control = value;
            if (!falling)
                continue;
            if (value & 0x08)
                result += QStringLiteral("[%1]").arg(data, 2, 16, QLatin1Char('0')).toUpper();
            else
                result += QChar(data);
        }
    }
    return result;
}
