#include "EmulatedLcdRig.h"

#include "platform/ParallelPort.h"

EmulatedLcdRig::EmulatedLcdRig()
{
    board.setPinsChanged([this](const EmulatedBoard::Pins &now, std::uint64_t cycle) {
        if (watch)
            watch(pins, now, cycle);
        // The module latches on E's falling edge.
        if (!now.enable && pins.enable)
            lcd.latch(now.select, now.data, cycle / EmulatedBoard::CyclesPerMicrosecond);
        pins = now;
    });
}

bool EmulatedLcdRig::start(std::string *error)
{
    if (!board.loaded()) {
        *error = "the firmware could not be loaded";
        return false;
    }
    if (!bridge.connect(error))
        return false;
    link.SetPortBase(ParallelPort::DefaultBase);
    return true;
}
