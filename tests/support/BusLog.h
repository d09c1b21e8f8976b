#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// What reached the port and the pauses between, in order, as compact entries
// ("W 378 41", "P 10") that a test compares with one joined string.
class BusLog {
public:
    void append(const QString &entry) { m_entries.append(entry); }
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QStringList &entries() const { return m_entries; }
    // "W 378 41 | P 10 | W 37A 04 | W 37A 00"
    QString joined() const { return m_entries.join(QStringLiteral(" | ")); }
    // "P 10" for whole milliseconds, "P 3365us" for the link's waits on a
    // busy controller.
    static QString pauseEntry(std::chrono::microseconds length);
    int count(const QString &prefix) const;

private:
    QStringList m_entries;
};
