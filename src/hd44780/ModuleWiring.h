#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the program's port is connected to at the module's end: all eight data
// lines, only DB7-DB4, or an I2C backpack (a PCF8574 port expander driving the
// module with four data lines).
struct ModuleWiring {
    enum class Kind { EightBit, FourBit, Backpack };

    // Which expander output drives each of the module's lines.
    struct BackpackPins {
        int rs = 0;
        int rw = 1;
        int e = 2;
        int backlight = 3;
        std::array<int, 4> data{4, 5, 6, 7}; // DB4 to DB7
        bool operator==(const BackpackPins &) const = default;
    };

    // The PCF8574 answers at 0x20-0x27, the PCF8574A at 0x38-0x3F; backpacks
    // usually come set to the top of either range.
    static constexpr std::uint8_t DefaultAddress = 0x27;
    static constexpr bool isBackpackAddress(int address)
    {
        return (address >= 0x20 && address <= 0x27) || (address >= 0x38 && address <= 0x3F);
    }

    Kind kind = Kind::EightBit;
    std::uint8_t address = DefaultAddress; // the backpack's, 7 bits
    BackpackPins pins;

    bool fourDataLines() const { return kind != Kind::EightBit; }
    bool operator==(const ModuleWiring &) const = default;
};

// "8bit", "4bit" or "i2c[@ADDR][:MAP]", where ADDR is hex (0x27) or decimal and
// MAP names the outputs that differ from the common map, as
// "rs=0,rw=1,e=2,bl=3,d4=4,d5=5,d6=6,d7=7". Nothing, with error set to one line
// without the program's name, when the text is not one of them.
std::optional<ModuleWiring> parseModuleWiring(std::string_view text, std::string *error);

// The wiring as the command line writes it, the map only where it differs.
std::string wiringArgument(const ModuleWiring &wiring);
// Short words for the status bar: "8-bit", "4-bit", "I2C 0x27".
std::string wiringCaption(const ModuleWiring &wiring);
