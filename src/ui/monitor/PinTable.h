#pragma once

#include <QPoint>

#include <array>
#include <cstdint>

// The 25 pins of the parallel port connector as the monitor shows them: which
// register bit drives each lamp, and where the lamp sits.
namespace PinTable {

enum class Source { Data, Status, Control, Ground };

struct Pin {
    int number;       // 1 to 25
    const char *hint; // the pin's name, shown on hover
    Source source;
    int bit;       // bit of the source register; -1 for ground
    bool inverted; // the port hardware inverts the line: a 0 bit is a high pin
};

constexpr int PinCount = 25;
constexpr int LampPitch = 16;
constexpr int LowerRowShift = 8;

const std::array<Pin, PinCount> &pins();
const Pin &pin(int number);

// The level at the pin for a byte of its register; ground is always low.
constexpr bool isHigh(const Pin &pin, std::uint8_t registerValue)
{
    if (pin.source == Source::Ground)
        return false;
    const bool bitSet = (registerValue >> pin.bit) & 1;
    return bitSet != pin.inverted;
}

// Top left corner of the pin's lamp relative to the leftmost lamp of the upper
// row (pin 13): pins 1 to 13 run from right to left on the upper row, pins 14
// to 25 likewise on the lower row, which sits half a pitch further left at its
// right end, as on the connector's face.
QPoint lampOffset(int number, int rowPitch);

} // namespace PinTable
