#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/GpioLines.h"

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

// GPIO lines as --gpio writes them ("rs=5,e=6"); likewise.
inline GpioLines linesOf(const char *text)
{
    std::string error;
    const auto lines = parseGpioLines(text, &error);
    if (!lines)
        qFatal("%s", error.c_str());
    return *lines;
}
