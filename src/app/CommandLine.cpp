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
    parser.addOption(port);
    parser.addOption(trace);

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
    result->traceFile = parser.value(trace);
    return true;
}
