#pragma once

#include "platform/I2cBus.h"

#include <cstdint>
#include <span>

// One I2C write as it went, with the time it went: the bytes after the
// address, and how the bus answered.
struct I2cTransfer {
    std::uint64_t micros = 0;
    std::uint8_t address = 0;
    std::span<const std::uint8_t> bytes; // valid only during i2cWritten
    I2cBus::Result result = I2cBus::Result::Written;
};

// Something that wants to see the I2C traffic: the bus timeline's wire
// lanes. Called on the thread that wrote, after the bus has answered.
class I2cObserver {
public:
    virtual ~I2cObserver() = default;
    virtual void i2cWritten(const I2cTransfer &transfer) = 0;
};
