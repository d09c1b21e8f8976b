#pragma once

#include "hd44780/LcdWiring.h"

#include <cstdint>

// A device plugged into one simulated parallel port. The port calls it after
// every write to one of its registers, with what the data and control
// registers hold after that write and the time of the write in microseconds
// of a monotonic clock, so the device can react to edges on the port's lines.
class PortDevice {
public:
    using Register = LcdWiring::Register;
    using enum LcdWiring::Register;

    virtual ~PortDevice() = default;
    virtual void portWritten(Register reg, std::uint8_t data, std::uint8_t control,
                             std::uint64_t timeUs) = 0;
};
