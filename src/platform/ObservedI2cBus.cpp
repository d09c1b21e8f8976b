/*
 * Each write goes to the wrapped bus first; its result then goes, unchanged, both to the observers
 * in the order they were added and to the caller. The observers are borrowed pointers and are not
 * deleted here.
 */
#include "platform/ObservedI2cBus.h"

#include <algorithm>

ObservedI2cBus::ObservedI2cBus(I2cBus &inner, MicrosClock clock)
    : m_inner(inner)
    , m_clock(std::move(clock))
{}

I2cBus::Result ObservedI2cBus::write(std::uint8_t address, std::span<const std::uint8_t> bytes)
{
    const Result result = m_inner.write(address, bytes);
    // With nobody watching, the clock is not read.
    if (m_observers.empty())
        return result;
    const I2cTransfer transfer{m_clock(), address, bytes, result};
    for (I2cObserver *observer : m_observers)
        observer->i2cWritten(transfer);
    return result;
}

void ObservedI2cBus::addObserver(I2cObserver *observer)
{
    // A pointer added twice is kept once, so it is told of a transfer only once.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ObservedI2cBus::removeObserver(I2cObserver *observer)
{
    std::erase(m_observers, observer);
}
