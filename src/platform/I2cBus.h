#pragma once

#include <cstdint>
#include <span>
#include <string>

// An I2C bus as the program uses it: whole writes to one 7-bit address, each
// one transfer from START to STOP. An i2c-dev adapter, or a simulated device.
class I2cBus {
public:
    enum class Result {
        Written,  // every byte acknowledged
        NoAnswer, // nothing acknowledged the address
        Failed,   // the bus or the adapter failed; see lastError()
    };

    virtual ~I2cBus() = default;
    virtual Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) = 0;
    // A bus that takes writes ahead of their transfer (one behind a serial
    // line) waits here until they are made, and gives the first failure
    // among them, as write() would have; lastError() then says it. A bus
    // that writes at once has nothing to wait for.
    virtual Result finish() { return Result::Written; }
    // One line saying what went wrong in the last write that did not succeed.
    virtual std::string lastError() const { return {}; }
    // What the bus is, for messages: "/dev/i2c-1".
    virtual std::string name() const = 0;
    // The user chose the port again after a failure: a bus whose adapter
    // was unplugged opens its device anew. Writes nothing.
    virtual void reconnect() {}
};
