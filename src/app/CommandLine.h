#pragma once

#include <QString>
#include <QStringList>

#include "sim/CharacterRom.h"

// What the user asked for on the command line.
struct CommandLine {
    QString port = QStringLiteral("auto");
    QString traceFile;
    // Character ROM of the simulated LCD module.
    CharacterRom::Variant rom = CharacterRom::Variant::A00;
};

// Parses the arguments; --help and --version print and exit(0) inside. On a
// bad argument returns false and sets error to the line to print.
bool parseCommandLine(const QStringList &arguments, CommandLine *result, QString *error);
