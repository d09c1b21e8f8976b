#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/MonotonicClock.h"
#include "sim/LcdBoard.h"
#include "sim/SimulatedBackpack.h"
#include "sim/SimulatedPortIo.h"

// The simulated parallel ports with the LCD module plugged into the first of
// them, put together the one way that the program, the screenshots, the tests
// and the benchmarks all use.
class SimulatedLcdPort : public SimulatedPortIo {
public:
    explicit SimulatedLcdPort(MicrosClock clock = {});
    ~SimulatedLcdPort() override;
    SimulatedLcdPort(const SimulatedLcdPort &) = delete;
    SimulatedLcdPort &operator=(const SimulatedLcdPort &) = delete;

    LcdBoard &board() { return m_board; }
    const LcdBoard &board() const { return m_board; }
    // The same module behind a PCF8574 backpack on a simulated I2C bus.
    SimulatedBackpack &backpack() { return m_backpack; }
    const SimulatedBackpack &backpack() const { return m_backpack; }
    // The module is wired as the program says it is: four data lines for
    // the 4-bit wiring, the backpack built with the wiring's address and map.
    void setWiring(const ModuleWiring &wiring);

private:
    LcdBoard m_board;
    SimulatedBackpack m_backpack;
};
