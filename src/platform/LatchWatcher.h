#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Follows the LCD's E and RS lines on each of the three standard ports from
// the writes alone, the way a module wired to the port would see them: on a
// falling edge of E the byte that the data register holds then is latched,
// as data when RS is high, else as an instruction.
class LatchWatcher {
public:
    struct Latch {
        bool isData;
        std::uint8_t value;
    };

    // Call for every write; returns the latched byte when this write made E
    // fall.
    std::optional<Latch> written(std::uint16_t address, std::uint8_t value);

private:
    struct Lines {
        std::uint8_t data = 0;
        bool enable = false;
    };
    std::array<Lines, 3> m_ports;
};
