#pragma once

#include "platform/MonotonicClock.h"
#include "platform/SimulatedPortIo.h"
#include "sim/LcdBoard.h"

#include <functional>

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

    void write(std::uint16_t address, std::uint8_t value) override;

    // Called after a write that changed what the module shows, so that a
    // view of it can refresh on change instead of looking all the time.
    void setModuleChanged(std::function<void()> listener) { m_moduleChanged = std::move(listener); }

private:
    LcdBoard m_board;
    std::function<void()> m_moduleChanged;
};
