#include "app/CommandLine.h"

#include <QCommandLineParser>

bool parseCommandLine(const QStringList &arguments, CommandLine *result, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drives an HD44780 character LCD wired to a parallel port and "
                       "monitors the port."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Port backend: auto (the default), sim, ppdev or direct."),
        QStringLiteral("backend"), result->port);
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Record every port access to FILE, as a Value Change "
                       "Dump when FILE ends in .vcd."),
        QStringLiteral("FILE"));
    const QCommandLineOption rom(
        QStringLiteral("rom"),
        QStringLiteral("Character ROM of the simulated LCD: A00 (Japanese, the default) or "
                       "A02 (European)."),
        QStringLiteral("variant"), QStringLiteral("A00"));
    parser.addOption(port);
    parser.addOption(trace);
    parser.addOption(rom);

    if (!parser.parse(arguments)) {
        *error = QStringLiteral("tavelo: ") + parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("tavelo: unexpected argument '%1'")
                     .arg(parser.positionalArguments().constFirst());
        return false;
    }

    result->port = parser.value(port);
    const QStringList backends{QStringLiteral("auto"), QStringLiteral("sim"),
                               QStringLiteral("ppdev"), QStringLiteral("direct")};
    if (!backends.contains(result->port)) {
        *error = QStringLiteral("tavelo: unknown port backend '%1' (expected auto, sim, ppdev "
                                "or direct)")
                     .arg(result->port);
        return false;
    }
    const QString romName = parser.value(rom).toUpper();
    if (romName == QLatin1String("A00")) {
        result->rom = CharacterRom::Variant::A00;
    } else if (romName == QLatin1String("A02")) {
        result->rom = CharacterRom::Variant::A02;
    } else {
        *error = QStringLiteral("tavelo: unknown character ROM '%1' (expected A00 or A02)")
                     .arg(parser.value(rom));
        return false;
    }
    result->traceFile = parser.value(trace);
    return true;
}
