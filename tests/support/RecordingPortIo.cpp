#include "RecordingPortIo.h"

#include "BusLog.h"

void RecordingPortIo::write(std::uint16_t address, std::uint8_t value)
{
    m_memory[address] = value;
    m_log.append(QStringLiteral("W %1 %2")
                     .arg(address, 3, 16, QLatin1Char('0'))
                     .arg(value, 2, 16, QLatin1Char('0'))
                     .toUpper());
}

std::uint8_t RecordingPortIo::read(std::uint16_t address)
{
    if (m_logReads)
        m_log.append(QStringLiteral("R %1").arg(address, 3, 16, QLatin1Char('0')).toUpper());
    return m_memory[address];
}
