#pragma once

#include <QString>

class BusLog;

// What an LCD on the port would have latched, read back from a bus log:
// data bytes as their characters, instructions as "[C0]". A falling edge of
// E (control 0C -> 08 or 04 -> 00) latches the byte the data register holds.
QString latchedBytes(const BusLog &log, const QString &controlAddress = QStringLiteral("37A"),
                     const QString &dataAddress = QStringLiteral("378"));
