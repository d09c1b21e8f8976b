#pragma once

#include "timeline/BusRecorder.h"

#include <QString>
#include <QStringList>

// Feeds a recorder a compact script of timed accesses: a bare number moves
// the clock to that microsecond, "378=41" writes, "R379=78" reads.
// "10 378=30 37A=0C 20 37A=08" is one instruction cycle, E high 10 µs.
inline void playBusScript(BusRecorder &recorder, const QString &script)
{
    std::uint64_t now = 0;
    for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!token.contains(QLatin1Char('='))) {
            now = token.toULongLong();
            continue;
        }
        const bool read = token.startsWith(QLatin1Char('R'));
        const QStringList parts = token.mid(read ? 1 : 0).split(QLatin1Char('='));
        recorder.portAccessed({now, read ? PortAccess::Read : PortAccess::Write,
                               std::uint16_t(parts[0].toUInt(nullptr, 16)),
                               std::uint8_t(parts[1].toUInt(nullptr, 16))});
    }
}
