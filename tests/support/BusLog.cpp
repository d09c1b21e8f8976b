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
