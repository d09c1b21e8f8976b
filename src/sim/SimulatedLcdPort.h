#pragma once

#include "platform/MonotonicClock.h"
#include "sim/LcdBoard.h"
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

private:
    LcdBoard m_board;
};
