#pragma once

#include "EmulatedBoard.h"
#include "EmulatedExpander.h"
#include "bridge/BridgeI2cBus.h"
#include "bridge/BridgePortIo.h"
#include "lcd/LcdLink.h"
#include "platform/I2cObserver.h"
#include "sim/Hd44780.h"
#include "wiring/WiringAdapter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The program's LCD link on an I2C backpack behind the bridge firmware: the
// emulated chip's TWI drives an emulated PCF8574 whose outputs drive the
// project's own HD44780 model in 4 bits, with the common backpack map. The
// link's step pause and the wiring's own waits are queued on the board, and
// the chip runs for the step pause as the real program sleeps through it.
struct EmulatedBackpackRig : private I2cObserver {
    // A pause the host asked for, and how many latches the writes before it
    // held: the board must keep the latch after them that long from the one
    // before.
    struct AskedPause {
        std::size_t latchesBefore;
        std::uint64_t micros;
    };

    EmulatedBoard board{TAVELO_BRIDGE_FIRMWARE_HEX};
    EmulatedExpander expander{board.chip(), ModuleWiring::DefaultAddress};
    BridgePortIo bridge{"emulated ATmega328P", [this](std::string *) { return board.channel(); }};
    BridgeI2cBus bus;
    WiringAdapter adapter;
    LcdLink link;
    Hd44780 lcd;
    std::vector<std::uint64_t> latchCycles; // each nibble the module took
    std::size_t latchesWritten = 0;         // by the host, from the E falls it sent
    std::vector<AskedPause> pauses;
    std::vector<std::string> reports; // the backpack's failures, as the program says them

    explicit EmulatedBackpackRig(BridgeI2cBus::Clock clock = BridgeI2cBus::Clock::Standard);
    EmulatedBackpackRig(const EmulatedBackpackRig &) = delete;
    EmulatedBackpackRig &operator=(const EmulatedBackpackRig &) = delete;
    ~EmulatedBackpackRig() override;

    // Shakes hands with the firmware and probes the backpack at address, as
    // the program's start does; false, with the reason, when either fails.
    bool start(std::string *error, std::uint8_t address = ModuleWiring::DefaultAddress);
    // The backpack's wiring at the expander's address.
    static ModuleWiring wiring();

private:
    void i2cWritten(const I2cTransfer &transfer) override;
    void asked(std::chrono::microseconds length);

    std::uint8_t m_sentOutputs = 0xFF;
};
