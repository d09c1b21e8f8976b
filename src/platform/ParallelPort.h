#pragma once

#include "hd44780/LcdWiring.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The three standard PC parallel ports and where an I/O address falls in
// them, shared by the backends, the trace writers and the windows.
namespace ParallelPort {

inline constexpr std::array<std::uint16_t, 3> Bases{0x378, 0x278, 0x3BC};
// The port the program starts on and the simulated LCD module hangs on.
inline constexpr std::uint16_t DefaultBase = Bases[0];

// The register offsets and the LCD's lines, under the names the port's
// users know them by.
using LcdWiring::Register;
using enum LcdWiring::Register;
using LcdWiring::enablePin;
using LcdWiring::selectPin;

// Control bit 5 turns the data lines round (input) on bidirectional ports.
inline constexpr std::uint8_t DirectionBit = 0x20;

// "0x378"
inline std::string hexAddress(std::uint16_t address)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%X", address);
    return text;
}

// The bases for a message: "0x378, 0x278, 0x3BC", or with lastSeparator
// " and ": "0x378, 0x278 and 0x3BC".
inline std::string basesText(const char *lastSeparator = ", ")
{
    std::string text;
    for (std::size_t i = 0; i < Bases.size(); ++i) {
        if (i > 0)
            text += i + 1 == Bases.size() ? lastSeparator : ", ";
        text += hexAddress(Bases[i]);
    }
    return text;
}

// The register that address is on a port at base, if it is on that port.
inline std::optional<Register> registerAt(std::uint16_t base, std::uint16_t address)
{
    const int offset = int(address) - int(base);
    if (offset < Data || offset > Control)
        return std::nullopt;
    return Register(offset);
}

struct Location {
    int port;     // index into Bases
    Register reg; // offset from the base
};

inline std::optional<Location> locate(std::uint16_t address)
{
    for (int i = 0; i < int(Bases.size()); ++i) {
        if (const auto reg = registerAt(Bases[std::size_t(i)], address))
            return Location{i, *reg};
    }
    return std::nullopt;
}

// Status lines that nothing drives read as a port with nothing attached.
inline constexpr std::uint8_t UnconnectedStatus = 0x78;

// What a port that only holds the registers written to it reads back, its
// status lines left unconnected: a port made of other lines (an expander's
// outputs, GPIO lines) that cannot be read.
inline std::uint8_t heldRegister(std::uint16_t address, std::uint8_t data, std::uint8_t control)
{
    const auto at = locate(address);
    switch (at ? at->reg : Status) {
    case Data:
        return data;
    case Control:
        return control;
    default:
        return UnconnectedStatus;
    }
}

} // namespace ParallelPort
