#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "lcd/StartChoices.h"

#include "timeline/BusRecorder.h"
#include <QCommandLineOption>
#include <QList>

#include <QString>

#include <optional>

class QCommandLineParser;

// The choices of the command line that shape the start: the display type,
// the delay, the character ROM, the wiring, the monitor's poll rate, and the headless
// --print run.
struct StartOptions {
    PanelGeometry::DisplayType display = StartChoices().display;
    int delayMs = StartChoices().delayMs;
    CharacterRom::Variant rom = StartChoices().rom;
    int monitorRate = 1000; // polls a second, real ports only

    // --print: the text to send ("-": standard input), with no window.
    std::optional<QString> printText;
    bool init = true;         // false with --no-init
    bool dots = false;        // --dots: the simulated module's dots, not its text
    bool headless = false;    // --headless: the display server without windows
    bool drawMissing = false; // --cgram-fallback
    ModuleWiring wiring;      // --wiring
    bool wiringGiven = false;
    bool backlight = true; // false with --no-backlight
    // Events the Bus Timeline may hold, a power of two (--record-limit).
    std::size_t recordLimit = BusRecorder::DefaultCapacity;

    StartChoices choices() const
    {
        return {.delayMs = delayMs,
                .display = display,
                .rom = rom,
                .initialize = init,
                .drawMissing = drawMissing,
                .wiring = wiring,
                .backlight = backlight};
    }
};

QList<QCommandLineOption> startOptions();

// Fills options from a parser that knows startOptions(); an error, one line
// without the program's name, or an empty string.
QString readStartOptions(const QCommandLineParser &parser, StartOptions *options);
