#pragma once

#include <QString>
#include <QStringList>

#include "app/StartOptions.h"
#include "platform/GpioLines.h"
#include "server/ServeAddress.h"

#include <optional>

// What the user asked for on the command line.
struct CommandLine {
    QString port = QStringLiteral("auto"); // one of portBackendNames(), or bridge:DEVICE
    QString traceFile;
    GpioLines gpioLines;    // --gpio, for --port=gpio:CHIP
    bool listPorts = false; // --list-ports: list them and exit
    bool i2cFast = false;   // --i2c-clock=400k: a bridge's I2C bus at 400 kHz
    // --serve[=ADDRESS:PORT]: the display server, from the start.
    std::optional<ServeAddress> serve;
    StartOptions start;
    // Qt's own options, the program name first, for QApplication.
    QStringList qtArguments;
};

// What main() does after reading the command line.
struct CommandLineVerdict {
    enum Action {
        Run,   // with the CommandLine filled in
        Print, // text on stdout (help, version), then exit 0
        Fail,  // text, one line, on stderr, then exit 2
    };
    Action action = Run;
    QString text;
};

// Reads the arguments (the program name first) without needing a
// QCoreApplication, so that help and errors need no display.
CommandLineVerdict parseCommandLine(const QStringList &arguments, CommandLine *result);
