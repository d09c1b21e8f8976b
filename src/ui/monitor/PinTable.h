#pragma once

#include <QPoint>

// Where the monitor draws the lamps of the connector's 25 pins
// (ParallelPort::pins()).
namespace PinTable {

constexpr int LampPitch = 16;
constexpr int LowerRowShift = 8;

// Top left corner of the pin's lamp relative to the leftmost lamp of the upper
// row (pin 13): pins 1 to 13 run from right to left on the upper row, pins 14
// to 25 likewise on the lower row, which sits half a pitch further left at its
// right end, as on the connector's face.
QPoint lampOffset(int number, int rowPitch);

} // namespace PinTable
