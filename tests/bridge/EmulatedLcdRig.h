#pragma once

#include "EmulatedBoard.h"
#include "bridge/BridgePortIo.h"
#include "lcd/LcdLink.h"
#include "sim/Hd44780.h"

#include <cstdint>
#include <functional>
#include <string>

// The program's LCD link on the bridge firmware, run on an emulated chip
// whose pins drive the project's own HD44780 model, for the emulator test
// and the benchmark. The link's step pause has the board pause and lets the
// chip run for the same time, as the real program sleeps while the board
// works; or, with hostSleeps false, for no time at all, as when the line
// delivers everything at once: then only the board keeps the pauses.
struct EmulatedLcdRig {
    // Told each change of the pins, with those before, ahead of the module.
    using PinsWatch = std::function<void(const EmulatedBoard::Pins &before,
                                         const EmulatedBoard::Pins &now, std::uint64_t cycle)>;

    bool hostSleeps = true;
    EmulatedBoard board{TAVELO_BRIDGE_FIRMWARE_HEX};
    BridgePortIo bridge{"emulated ATmega328P", [this](std::string *) { return board.channel(); }};
    LcdLink link{bridge, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     bridge.pause(std::uint32_t(us.count()));
                     if (hostSleeps)
                         board.runFor(std::uint64_t(us.count()));
                 }};
    Hd44780 lcd;
    EmulatedBoard::Pins pins; // as they are now
    PinsWatch watch;

    EmulatedLcdRig();
    EmulatedLcdRig(const EmulatedLcdRig &) = delete;
    EmulatedLcdRig &operator=(const EmulatedLcdRig &) = delete;

    // Shakes hands with the firmware and puts the link on the default base;
    // false, with the reason, when the firmware is missing or does not answer.
    bool start(std::string *error);
};
