#pragma once

#include <array>
#include <cstdint>

// The 25 pins of the PC parallel port's connector: which register bit drives
// or reads each line, and whether the port inverts it. The monitor's lamps,
// the wiring drawings and the tests read them here.
namespace ParallelPort {

enum class PinSource { Data, Status, Control, Ground };

struct Pin {
    int number;       // 1 to 25
    const char *hint; // the pin's name, shown on hover
    PinSource source;
    int bit;       // bit of the source register; -1 for ground
    bool inverted; // the port hardware inverts the line: a 0 bit is a high pin
};

inline constexpr int PinCount = 25;

const std::array<Pin, PinCount> &pins();
const Pin &pin(int number);

// The level at the pin for a byte of its register; ground is always low.
constexpr bool isHigh(const Pin &pin, std::uint8_t registerValue)
{
    if (pin.source == PinSource::Ground)
        return false;
    const bool bitSet = (registerValue >> pin.bit) & 1;
    return bitSet != pin.inverted;
}

} // namespace ParallelPort
