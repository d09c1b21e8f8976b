#include "ui/monitor/PinTable.h"

namespace {

using PinTable::Source;

constexpr std::array<PinTable::Pin, PinTable::PinCount> Pins{{
    {1, "PIN 1 - STROBE", Source::Control, 0, true},
    {2, "PIN 2 - DATA 0", Source::Data, 0, false},
    {3, "PIN 3 - DATA 1", Source::Data, 1, false},
    {4, "PIN 4 - DATA 2", Source::Data, 2, false},
    {5, "PIN 5 - DATA 3", Source::Data, 3, false},
    {6, "PIN 6 - DATA 4", Source::Data, 4, false},
    {7, "PIN 7 - DATA 5", Source::Data, 5, false},
    {8, "PIN 8 - DATA 6", Source::Data, 6, false},
    {9, "PIN 9 - DATA 7", Source::Data, 7, false},
    {10, "PIN 10 - ACKNOWLEDGE", Source::Status, 6, false},
    {11, "PIN 11 - BUSY", Source::Status, 7, true},
    {12, "PIN 12 - PAPER OUT / PAPER END", Source::Status, 5, false},
    {13, "PIN 13 - SELECT", Source::Status, 4, false},
    {14, "PIN 14 - AUTO LINE FEED", Source::Control, 1, true},
    {15, "PIN 15 - ERROR", Source::Status, 3, false},
    {16, "PIN 16 - INITIALIZE", Source::Control, 2, false},
    {17, "PIN 17 - SELECT PRINTER", Source::Control, 3, true},
    {18, "GROUND", Source::Ground, -1, false},
    {19, "GROUND", Source::Ground, -1, false},
    {20, "GROUND", Source::Ground, -1, false},
    {21, "GROUND", Source::Ground, -1, false},
    {22, "GROUND", Source::Ground, -1, false},
    {23, "GROUND", Source::Ground, -1, false},
    {24, "GROUND", Source::Ground, -1, false},
    {25, "GROUND", Source::Ground, -1, false},
}};

} // namespace

const std::array<PinTable::Pin, PinTable::PinCount> &PinTable::pins()
{
    return Pins;
}

const PinTable::Pin &PinTable::pin(int number)
{
    return Pins[std::size_t(number - 1)];
}

QPoint PinTable::lampOffset(int number, int rowPitch)
{
    if (number <= 13)
        return {(13 - number) * LampPitch, 0};
    return {(25 - number) * LampPitch + LampPitch - LowerRowShift, rowPitch};
}
