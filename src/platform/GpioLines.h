#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which GPIO line of a chip drives each of the module's pins. The default
// is the common Raspberry Pi wiring of a module on four data lines (BCM
// numbers); R/W is optional: without it the module's R/W is tied to ground.
struct GpioLines {
    static constexpr int None = -1;

    int rs = 25;
    int e = 24;
    int rw = None;
    std::array<int, 8> d{None, None, None, None, 23, 17, 18, 22}; // DB0 to DB7

    // DB0-DB3 all given: the module can take a whole byte at once.
    bool eightDataLines() const;

    // One module pin and its line, in the order the lines are requested.
    struct Pin {
        std::string name; // "rs", "e", "rw", "d0" ... "d7"
        int line;
    };
    // Every pin given a line: rs, e, rw, then d0 to d7.
    std::vector<Pin> pins() const;

    bool operator==(const GpioLines &) const = default;
};

// "rs=25,e=24,d4=23" names the lines that differ from the default, in any
// order; a name without a number drops an optional line ("rw="). Nothing,
// with error set to one line without the program's name, when the text is
// malformed or two pins share a line.
std::optional<GpioLines> parseGpioLines(std::string_view text, std::string *error);

// What the wiring lacks, one line without the program's name: the 8-bit
// wiring needs DB0-DB3 as well. Empty when nothing is missing.
std::string missingGpioLines(const GpioLines &lines, bool eightBitWiring);

// "rs=25,e=24,d4=23,d5=17,d6=18,d7=22", every line given.
std::string gpioLinesText(const GpioLines &lines);
