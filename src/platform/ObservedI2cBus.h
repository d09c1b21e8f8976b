#pragma once

#include "platform/I2cBus.h"
#include "platform/I2cObserver.h"
#include "platform/MonotonicClock.h"

#include <vector>

// Passes every write on to the bus it wraps, then shows it to each observer
// with one reading of the clock, as ObservedPortIo does for a port.
class ObservedI2cBus : public I2cBus {
public:
    ObservedI2cBus(I2cBus &inner, MicrosClock clock);

    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override;
    Result finish() override { return m_inner.finish(); }
    std::string lastError() const override { return m_inner.lastError(); }
    std::string name() const override { return m_inner.name(); }
    void reconnect() override { m_inner.reconnect(); }

    // Not from inside i2cWritten.
    void addObserver(I2cObserver *observer);
    void removeObserver(I2cObserver *observer);

private:
    I2cBus &m_inner;
    MicrosClock m_clock;
    std::vector<I2cObserver *> m_observers;
};
