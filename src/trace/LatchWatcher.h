#pragma once

#include "hd44780/LcdWiring.h"
#include "platform/ParallelPort.h"

#include <array>
#include <cstdint>
#include <optional>

// Follows the LCD's E and RS lines on each of the three standard ports from
// the writes alone, the way a module wired to the port would see them.
class LatchWatcher {
public:
    using Latch = LcdWiring::Latch;

    // Call for every write; returns the latched byte when this write made E
    // fall.
    std::optional<Latch> written(std::uint16_t address, std::uint8_t value);

private:
    struct Lines {
        std::uint8_t data = 0;
        std::uint8_t control = 0;
        LcdWiring::LatchDetector latch;
    };
    std::array<Lines, ParallelPort::Bases.size()> m_ports;
};
