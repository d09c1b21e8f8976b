#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The three standard PC parallel ports and where an I/O address falls in
// them, shared by the real backends and the trace writers.
namespace ParallelPort {

inline constexpr std::array<std::uint16_t, 3> Bases{0x378, 0x278, 0x3BC};

enum Register { Data = 0, Status = 1, Control = 2 };

// The LCD's wiring on the control register: E on bit 2 (pin 16, not
// inverted), RS on bit 3 (pin 17, inverted by the port).
inline constexpr std::uint8_t EnableBit = 0x04;
inline constexpr std::uint8_t SelectBit = 0x08;
// Control bit 5 turns the data lines round (input) on bidirectional ports.
inline constexpr std::uint8_t DirectionBit = 0x20;

inline bool enablePin(std::uint8_t control)
{
    return (control & EnableBit) != 0;
}
inline bool selectPin(std::uint8_t control)
{
    return (control & SelectBit) == 0;
}

struct Location {
    int port;     // index into Bases
    Register reg; // offset from the base
};

inline std::optional<Location> locate(std::uint16_t address)
{
    for (int i = 0; i < int(Bases.size()); ++i) {
        const int offset = int(address) - int(Bases[std::size_t(i)]);
        if (offset >= 0 && offset <= 2)
            return Location{i, Register(offset)};
    }
    return std::nullopt;
}

} // namespace ParallelPort
