#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/I2cBus.h"
#include "platform/MonotonicClock.h"

#include <cstdint>

class Hd44780;

// A PCF8574 backpack on a simulated I2C bus, soldered to the simulated
// module: each byte written to its address sets its eight outputs, which
// drive RS, E, the backlight and DB7-DB4 as the wiring's map says. The
// module's DB3-DB0 are wired to nothing and read high, as its pull-ups hold
// them. Every byte of a write lands at the time of the write.
class SimulatedBackpack : public I2cBus {
public:
    SimulatedBackpack(Hd44780 &controller, MicrosClock clock);

    // The address and map it is built with; its outputs power up high, as
    // the chip's do.
    void setWiring(const ModuleWiring &wiring);

    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override;
    std::string name() const override { return "the simulated I2C bus"; }

    std::uint8_t outputs() const { return m_outputs; }
    bool backlightOn() const;
    // The byte DB7-DB0 carry for these outputs.
    std::uint8_t dataLines(std::uint8_t outputs) const;

private:
    Hd44780 &m_controller;
    MicrosClock m_clock;
    ModuleWiring m_wiring;
    std::uint8_t m_outputs = 0xFF;
};
