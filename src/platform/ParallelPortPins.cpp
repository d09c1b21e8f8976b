/*
 * Holds the fixed table that ties connector pins to register bits, and hands out references into
 * it. The table is constant and lives as long as the program, so callers may keep the references.
 */
#include "platform/ParallelPortPins.h"

namespace {

using ParallelPort::PinSource;

// Rows must stay in pin order, because pin() finds a row by its position and not by its number
// field. The last column feeds isHigh: pin 11 is status bit 7, inverted, so a status byte of 0x78
// (bit 7 clear) makes it high and 0x80 makes it low.
constexpr std::array<ParallelPort::Pin, ParallelPort::PinCount> Pins{{
    {1, "PIN 1 - STROBE", PinSource::Control, 0, true},
    {2, "PIN 2 - DATA 0", PinSource::Data, 0, false},
    {3, "PIN 3 - DATA 1", PinSource::Data, 1, false},
    {4, "PIN 4 - DATA 2", PinSource::Data, 2, false},
    {5, "PIN 5 - DATA 3", PinSource::Data, 3, false},
    {6, "PIN 6 - DATA 4", PinSource::Data, 4, false},
    {7, "PIN 7 - DATA 5", PinSource::Data, 5, false},
    {8, "PIN 8 - DATA 6", PinSource::Data, 6, false},
    {9, "PIN 9 - DATA 7", PinSource::Data, 7, false},
    {10, "PIN 10 - ACKNOWLEDGE", PinSource::Status, 6, false},
    {11, "PIN 11 - BUSY", PinSource::Status, 7, true},
    {12, "PIN 12 - PAPER OUT / PAPER END", PinSource::Status, 5, false},
    {13, "PIN 13 - SELECT", PinSource::Status, 4, false},
    {14, "PIN 14 - AUTO LINE FEED", PinSource::Control, 1, true},
    {15, "PIN 15 - ERROR", PinSource::Status, 3, false},
    {16, "PIN 16 - INITIALIZE", PinSource::Control, 2, false},
    {17, "PIN 17 - SELECT PRINTER", PinSource::Control, 3, true},
    {18, "GROUND", PinSource::Ground, -1, false},
    {19, "GROUND", PinSource::Ground, -1, false},
    {20, "GROUND", PinSource::Ground, -1, false},
    {21, "GROUND", PinSource::Ground, -1, false},
    {22, "GROUND", PinSource::Ground, -1, false},
    {23, "GROUND", PinSource::Ground, -1, false},
    {24, "GROUND", PinSource::Ground, -1, false},
    {25, "GROUND", PinSource::Ground, -1, false},
}};

} // namespace

const std::array<ParallelPort::Pin, ParallelPort::PinCount> &ParallelPort::pins()
{
    return Pins;
}

const ParallelPort::Pin &ParallelPort::pin(int number)
{
    // Pin 1 is row 0; number must be 1 to PinCount, as nothing checks it here.
    return Pins[std::size_t(number - 1)];
}
