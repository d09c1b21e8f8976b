/*
 * Forwards port reads and writes to the wrapped port and then reports each one through tell, which
 * gives its observers the same record in the order they were added. The observers are borrowed
 * pointers, not deleted here.
 */
#include "platform/ObservedPortIo.h"

#include <algorithm>

ObservedPortIo::ObservedPortIo(PortIo &inner, MicrosClock clock)
    : m_inner(inner)
    , m_clock(std::move(clock))
{}

void ObservedPortIo::write(std::uint16_t address, std::uint8_t value)
{
    m_inner.write(address, value);
    tell(PortAccess::Write, address, value);
}

std::uint8_t ObservedPortIo::read(std::uint16_t address)
{
    // The port is read exactly once, and observers get the very value the caller gets.
    const std::uint8_t value = m_inner.read(address);
    tell(PortAccess::Read, address, value);
    return value;
}

void ObservedPortIo::addObserver(PortObserver *observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ObservedPortIo::removeObserver(PortObserver *observer)
{
    std::erase(m_observers, observer);
}

void ObservedPortIo::tell(PortAccess::Kind kind, std::uint16_t address, std::uint8_t value)
{
    // Without observers an access costs no clock reading.
    if (m_observers.empty())
        return;
    const PortAccess access{m_clock(), kind, address, value};
    for (PortObserver *observer : m_observers)
        observer->portAccessed(access);
}
