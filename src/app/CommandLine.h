#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line.
struct CommandLine {
    QString port = QStringLiteral("auto");
    QString traceFile;
};

// Parses the arguments; --help and --version print and exit(0) inside. On a
// bad argument returns false and sets error to the line to print.
bool parseCommandLine(const QStringList &arguments, CommandLine *result, QString *error);
