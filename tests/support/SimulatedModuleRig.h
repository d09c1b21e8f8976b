#pragma once

#include "lcd/LcdLink.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedLcdPort.h"

#include <cstdint>

// The program's port as it runs on the simulated backend: the LCD module on
// the ports, the port observed as the program's is, and a link whose pauses
// move a fake microsecond clock on instead of sleeping, so that the module's
// timing and recorded times show the pauses exactly. usPerWrite, when set,
// also moves the clock on at each write the module sees, as the time a real
// program takes between writes.
struct SimulatedModuleRig {
    explicit SimulatedModuleRig(std::uint64_t usPerWrite = 0)
        : usPerWrite(usPerWrite)
    {}

    std::uint64_t nowUs = 0;
    std::uint64_t usPerWrite = 0;
    SimulatedLcdPort io{[this] { return nowUs += usPerWrite; }};
    ObservedPortIo observed{io, [this] { return nowUs; }};
    LcdLink link{observed, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     nowUs += std::uint64_t(us.count());
                 }};
};
