#include "text/LcdText.h"

LcdText LcdText::fromBytes(QByteArrayView bytes)
{
    LcdText text;
    text.m_units.reserve(bytes.size());
    for (const char byte : bytes)
        text.appendByte(std::uint8_t(byte));
    return text;
}

bool LcdText::isByte(qsizetype index, char byte) const
{
    if (index < 0 || index >= m_units.size())
        return false;
    const Unit unit = m_units.at(index);
    return !unit.isCharacter && unit.value == std::uint8_t(byte);
}

QByteArray LcdText::values() const
{
    QByteArray bytes;
    bytes.reserve(m_units.size());
    for (const Unit &unit : m_units)
        bytes.append(char(unit.value));
    return bytes;
}
