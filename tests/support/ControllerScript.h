#pragma once

#include "sim/Hd44780.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Feeds a controller a compact script: "I38 D41" is instruction 0x38, then
// data 0x41. Bytes go 2 ms apart, longer than any instruction takes at the
// oscillator frequencies the tests use, so none is lost. Returns the time
// after the last byte.
inline std::uint64_t runScript(Hd44780 &controller, const QString &script, std::uint64_t timeUs = 0)
{
    const QStringList tokens = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const bool isData = token.startsWith(QLatin1Char('D'));
        const auto value = static_cast<std::uint8_t>(token.mid(1).toUInt(nullptr, 16));
        controller.latch(isData, value, timeUs);
        timeUs += 2000;
    }
    return timeUs;
}

// The controller's state in words, for comparing against a table row.
inline QString summary(const Hd44780 &c)
{
    return QStringLiteral("ac=%1 %2 id=%3 s=%4 d=%5 c=%6 b=%7 dl=%8 n=%9 f=%10 shift=%11")
        .arg(c.addressCounter(), 2, 16, QLatin1Char('0'))
        .arg(c.addressInCgram() ? "cgram" : "ddram")
        .arg(int(c.incrementMode()))
        .arg(int(c.entryShift()))
        .arg(int(c.displayOn()))
        .arg(int(c.cursorOn()))
        .arg(int(c.blinkOn()))
        .arg(c.eightBitInterface() ? 8 : 4)
        .arg(c.twoLines() ? 2 : 1)
        .arg(c.largeFont() ? "5x10" : "5x8")
        .arg(c.displayShift());
}

// The characters at count DDRAM addresses from start, as the current mode
// reads them.
inline QString ddramText(const Hd44780 &c, int start, int count)
{
    QString text;
    for (int address = start; address < start + count; ++address)
        text += QChar(c.ddramAt(address));
    return text;
}
