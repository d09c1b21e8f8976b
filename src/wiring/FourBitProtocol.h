#pragma once

#include <array>
#include <cstdint>

// The module sees a byte as two nibbles on DB7-DB4 once it speaks 4 bits.
// Turns each byte the program latches, in its 8-bit cycles, into the nibbles
// a module wired with four data lines needs:
// - a byte: its high nibble, then its low one;
// - a function set: DL cleared, N and F kept; the first of a run of function
//   sets is the datasheet's initialisation by instruction for 4 bits before
//   it (0x3 three times with its waits, then 0x2), which brings the module
//   into 4-bit mode in step from any state. The program's start-up begins
//   with such a run, and a function set typed by hand resynchronises too.
class FourBitProtocol {
public:
    struct Nibble {
        std::uint8_t value;       // 0 to 15, for DB7-DB4
        std::uint16_t waitBefore; // microseconds since the nibble before
    };
    struct Plan {
        bool isData = false;
        std::array<Nibble, 6> nibbles{};
        int count = 0;

        const Nibble *begin() const { return nibbles.data(); }
        const Nibble *end() const { return nibbles.data() + count; }
    };

    // The datasheet's waits after the first and second 0x3, and after a
    // nibble the module takes whole while still 8 bits wide: 37 us at
    // 270 kHz, with room for the slowest oscillator.
    static constexpr std::uint16_t FirstResetWaitUs = 4100;
    static constexpr std::uint16_t ResetWaitUs = 100;

    // What the byte becomes; the same until taken() is called.
    Plan plan(bool isData, std::uint8_t byte) const;
    // The module was sent the byte's plan.
    void taken(bool isData, std::uint8_t byte);

    // The function set as it goes to a 4-bit module: DL clear.
    static std::uint8_t fourBitFunctionSet(std::uint8_t byte);
    static bool isFunctionSet(bool isData, std::uint8_t byte);

private:
    bool m_inFunctionSetRun = false;
};
