#pragma once

#include "hd44780/ModuleWiring.h"

#include <QtGlobal>

// A wiring as the command line writes it ("4bit", "i2c@0x3F:rs=4"); a test
// that gives a bad one is itself wrong.
inline ModuleWiring wiringOf(const char *text)
{
    std::string error;
    const auto parsed = parseModuleWiring(text, &error);
    if (!parsed)
        qFatal("%s", error.c_str());
    return *parsed;
}
