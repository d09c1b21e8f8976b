#pragma once

#include "lcd/LcdLink.h"
#include "ui/custom/CharacterBitmap.h"

#include <QStringList>

// The log entries of the window's own cycles on the recording port at 0x378,
// with the delay of 10 ms that the window takes at start.

inline QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

inline QStringList cycle(int byte, bool instruction, Pauses pauses)
{
    QStringList entries{QStringLiteral("W 378 ") + hex2(byte)};
    if (pauses & PauseAfterByte)
        entries << "P 10";
    entries << (instruction ? "W 37A 0C" : "W 37A 04");
    if (pauses & PauseWhileEnabled)
        entries << "P 10";
    entries << (instruction ? "W 37A 08" : "W 37A 00");
    if (pauses & PauseAfterLatch)
        entries << "P 10";
    return entries;
}

// The entries as the link writes them: where a strobe needs the other RS
// level than the control register holds, RS is set first with E low. The
// windows start after the initialisation, with RS low.
inline QStringList withRsSetUp(const QStringList &entries, bool rsHigh = false)
{
    QStringList written;
    for (const QString &entry : entries) {
        if (entry == QLatin1String("W 37A 0C") && rsHigh)
            written << QStringLiteral("W 37A 08");
        else if (entry == QLatin1String("W 37A 04") && !rsHigh)
            written << QStringLiteral("W 37A 00");
        if (entry == QLatin1String("W 37A 0C") || entry == QLatin1String("W 37A 08"))
            rsHigh = false;
        else if (entry == QLatin1String("W 37A 04") || entry == QLatin1String("W 37A 00"))
            rsHigh = true;
        written << entry;
    }
    return written;
}

// What a Send of rows into slot writes, with its 53 pauses.
inline QStringList upload(int slot, const CharacterBitmap::RowValues &rows)
{
    QStringList entries{"P 10"};
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        entries << cycle(0x40 + 8 * slot + row, true, AllPauses);
        entries << cycle(rows[std::size_t(row)] & 0xFF, false,
                         row == 7 ? PauseAfterByte | PauseWhileEnabled : AllPauses);
        if (row == 0 || (row >= 2 && row <= 5))
            entries << "P 10";
    }
    return entries;
}
