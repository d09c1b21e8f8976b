#include "hd44780/ModuleWiring.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

std::optional<int> number(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::string hex(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

struct PinName {
    const char *name;
    int ModuleWiring::BackpackPins::*single;
    int dataLine; // DB4 + n, or -1
};

constexpr PinName PinNames[] = {
    {"rs", &ModuleWiring::BackpackPins::rs, -1},
    {"rw", &ModuleWiring::BackpackPins::rw, -1},
    {"e", &ModuleWiring::BackpackPins::e, -1},
    {"bl", &ModuleWiring::BackpackPins::backlight, -1},
    {"d4", nullptr, 0},
    {"d5", nullptr, 1},
    {"d6", nullptr, 2},
    {"d7", nullptr, 3},
};

int &pinOf(ModuleWiring::BackpackPins &pins, const PinName &name)
{
    return name.single ? pins.*name.single : pins.data[std::size_t(name.dataLine)];
}

int pinOf(const ModuleWiring::BackpackPins &pins, const PinName &name)
{
    return name.single ? pins.*name.single : pins.data[std::size_t(name.dataLine)];
}

bool readMap(std::string_view text, ModuleWiring::BackpackPins *pins, std::string *error)
{
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        const PinName *name = nullptr;
        for (const PinName &candidate : PinNames)
            if (key == candidate.name)
                name = &candidate;
        const auto pin =
            equals == std::string_view::npos ? std::nullopt : number(item.substr(equals + 1));
        if (!name || !pin || *pin < 0 || *pin > 7) {
            *error = "a backpack map is names and outputs P0 to P7, as "
                     "rs=0,rw=1,e=2,bl=3,d4=4,d5=5,d6=6,d7=7, not \"" +
                     std::string(item) + "\"";
            return false;
        }
        pinOf(*pins, *name) = *pin;
    }
    for (std::size_t a = 0; a < std::size(PinNames); ++a)
        for (std::size_t b = a + 1; b < std::size(PinNames); ++b)
            if (pinOf(*pins, PinNames[a]) == pinOf(*pins, PinNames[b])) {
                *error = std::string("the backpack map puts ") + PinNames[a].name + " and " +
                         PinNames[b].name + " both on P" +
                         std::to_string(pinOf(*pins, PinNames[a]));
                return false;
            }
    return true;
}

} // namespace

std::optional<ModuleWiring> parseModuleWiring(std::string_view text, std::string *error)
{
    ModuleWiring wiring;
    if (text == "8bit")
        return wiring;
    if (text == "4bit") {
        wiring.kind = ModuleWiring::Kind::FourBit;
        return wiring;
    }
    if (text.substr(0, 3) != "i2c") {
        *error = "unknown wiring \"" + std::string(text) + "\"; choose 8bit, 4bit or i2c[@ADDRESS]";
        return std::nullopt;
    }
    wiring.kind = ModuleWiring::Kind::Backpack;
    text.remove_prefix(3);
    const std::size_t colon = text.find(':');
    const std::string_view map = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    text = text.substr(0, colon);
    if (!text.empty()) {
        const auto address = text[0] == '@' ? number(text.substr(1)) : std::nullopt;
        if (!address) {
            *error = "an I2C address is written i2c@0x27, not \"i2c" + std::string(text) + "\"";
            return std::nullopt;
        }
        if (!ModuleWiring::isBackpackAddress(*address)) {
            *error = "no backpack is at " + hex(*address) +
                     ": a PCF8574 answers at 0x20 to 0x27, a PCF8574A at 0x38 to 0x3F";
            return std::nullopt;
        }
        wiring.address = std::uint8_t(*address);
    }
    if (!readMap(map, &wiring.pins, error))
        return std::nullopt;
    return wiring;
}

std::string wiringArgument(const ModuleWiring &wiring)
{
    switch (wiring.kind) {
    case ModuleWiring::Kind::EightBit:
        return "8bit";
    case ModuleWiring::Kind::FourBit:
        return "4bit";
    case ModuleWiring::Kind::Backpack:
        break;
    }
    std::string text = "i2c@" + hex(wiring.address);
    const ModuleWiring::BackpackPins common;
    std::vector<std::string> differ;
    for (const PinName &name : PinNames)
        if (pinOf(wiring.pins, name) != pinOf(common, name))
            differ.push_back(std::string(name.name) + "=" +
                             std::to_string(pinOf(wiring.pins, name)));
    for (std::size_t i = 0; i < differ.size(); ++i)
        text += (i == 0 ? ":" : ",") + differ[i];
    return text;
}

std::string wiringCaption(const ModuleWiring &wiring)
{
    switch (wiring.kind) {
    case ModuleWiring::Kind::EightBit:
        return "8-bit";
    case ModuleWiring::Kind::FourBit:
        return "4-bit";
    case ModuleWiring::Kind::Backpack:
        break;
    }
    return "I2C " + hex(wiring.address);
}
