#pragma once

#include "lcd/LcdLink.h"

#include <QString>

// "D41 I01": data and instruction bytes, in hex, through the link's cycles
// with no pauses.
inline void sendScript(LcdLink &link, const QString &script)
{
    for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto byte = std::uint8_t(token.mid(1).toUInt(nullptr, 16));
        if (token.startsWith(QLatin1Char('D')))
            link.cycles(NoPause).data(byte);
        else
            link.cycles(NoPause).instruction(byte);
    }
}
