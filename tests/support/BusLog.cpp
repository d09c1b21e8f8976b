#include "BusLog.h"

int BusLog::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &entry : m_entries) {
        if (entry.startsWith(prefix))
            ++n;
    }
    return n;
}

QString BusLog::pauseEntry(std::chrono::microseconds length)
{
    if (length.count() % 1000 == 0)
        return QStringLiteral("P %1").arg(length.count() / 1000);
    return QStringLiteral("P %1us").arg(length.count());
}
