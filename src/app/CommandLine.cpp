#include "app/CommandLine.h"

#include "app/GpioPort.h"
#include "app/I2cPort.h"
#include "app/PortBackends.h"
#include "app/QtOptions.h"
#include "app/WiringHookup.h"
#include "bridge/BridgeBackend.h"
#include "platform/PortBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

struct RomName {
    const char *name; // canonical spelling, the default first
    CharacterRom::Variant variant;
    const char *description;
};
constexpr RomName Roms[] = {
    {"A00", CharacterRom::Variant::A00, "Japanese"},
    {"A02", CharacterRom::Variant::A02, "European"},
};

// "a, b or c"
QString oneOf(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.constLast();
}

QStringList backendNames()
{
    QStringList names;
    for (const std::string &name : portBackendNames(programPortBackends({}, {})))
        names << QString::fromStdString(name);
    return names;
}

QStringList romNames()
{
    QStringList names;
    for (const RomName &rom : Roms)
        names << QLatin1String(rom.name);
    return names;
}

struct Options {
    Options();
    QCommandLineOption port;
    QCommandLineOption trace;
    QCommandLineOption rom;
    QCommandLineOption listPorts;
    QCommandLineOption gpio;
    QCommandLineOption i2cClock;
    QCommandLineOption serve;
};

Options::Options()
    : port(QStringLiteral("port"), QString(), QStringLiteral("backend"), QStringLiteral("auto"))
    , trace(QStringLiteral("trace"),
            QStringLiteral("Record every port access to FILE, as a Value Change Dump when FILE "
                           "ends in .vcd."),
            QStringLiteral("FILE"))
    , rom(QStringLiteral("rom"), QString(), QStringLiteral("variant"), QLatin1String(Roms[0].name))
    , listPorts(QStringLiteral("list-ports"),
                QStringLiteral("List the parallel ports, the serial devices that answer as a "
                               "bridge, the I2C buses and the GPIO chips, then exit."))
    , gpio(QStringLiteral("gpio"),
           QStringLiteral("With --port=gpio:CHIP: the chip's lines that drive the module, as "
                          "PIN=LINE for those that differ from rs=25,e=24,d4=23,d5=17,d6=18,"
                          "d7=22 (a Raspberry Pi's BCM numbers). The 8-bit wiring needs d0 to "
                          "d3 too; rw=LINE holds R/W low, else R/W is taken as tied to ground."),
           QStringLiteral("LINES"))
    , i2cClock(QStringLiteral("i2c-clock"),
               QStringLiteral("The clock of a bridge board's I2C bus, for a backpack on "
                              "--port=bridge:DEVICE: 100k (the default) or 400k."),
               QStringLiteral("clock"), QStringLiteral("100k"))
    , serve(QStringLiteral("serve"),
            QStringLiteral("Be a display server from the start: clients of the LCDd protocol "
                           "(lcdproc, lcdexec, their libraries) draw on the module. Listens on "
                           "127.0.0.1:13666 unless ADDR:PORT follows an equals sign; port 0 "
                           "takes any free port."),
            QStringLiteral("ADDR:PORT"))
{
    QStringList backends = backendNames();
    backends.first() += QStringLiteral(" (the default)");
    port.setDescription(QStringLiteral("Port backend: %1, in upper or lower case; "
                                       "bridge:DEVICE, a bridge board on the serial device "
                                       "DEVICE; i2c:DEVICE, an I2C backpack on the bus "
                                       "/dev/i2c-N (see --wiring); or gpio:CHIP, the module "
                                       "on the lines of the GPIO chip /dev/gpiochipN (see "
                                       "--gpio).")
                            .arg(oneOf(backends)));
    QStringList roms;
    for (const RomName &each : Roms) {
        roms << QStringLiteral("%1 (%2%3)")
                    .arg(QLatin1String(each.name), QLatin1String(each.description),
                         roms.isEmpty() ? QStringLiteral(", the default") : QString());
    }
    rom.setDescription(QStringLiteral("Character ROM of the LCD module: %1, in upper or lower "
                                      "case. The menu (Lcd Set Up, Character ROM) changes it "
                                      "later.")
                           .arg(oneOf(roms)));
}

void describe(QCommandLineParser &parser, const Options &options)
{
    parser.setApplicationDescription(
        QStringLiteral("Drives an HD44780 character LCD wired to a parallel port and "
                       "monitors the port."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({options.port, options.trace, options.rom, options.listPorts, options.gpio,
                       options.i2cClock, options.serve});
    parser.addOptions(startOptions());
}

QStringList startOptionNames()
{
    QStringList names;
    for (const QCommandLineOption &option : startOptions())
        names << option.names();
    return names;
}

// The options part of a parser's help, without its usage line.
QString optionsText(const QCommandLineParser &parser)
{
    const QString text = parser.helpText();
    return text.mid(text.indexOf(QLatin1String("\n\n")) + 1);
}

// Qt's parser names the program by its path, or not at all before Qt runs.
QString helpText(const Options &options, bool withQtOptions)
{
    QCommandLineParser parser;
    describe(parser, options);
    QString text = QStringLiteral("Usage: tavelo [options]\n") + parser.applicationDescription() +
                   QLatin1Char('\n') + optionsText(parser);
    if (withQtOptions) {
        QCommandLineParser qt;
        qt.addOptions(QtOptions::all());
        text += QStringLiteral("\nQt options (with one dash or two):") +
                optionsText(qt).section(QLatin1Char(':'), 1);
    }
    return text;
}

QString failure(const QString &message)
{
    return QStringLiteral("tavelo: ") + message;
}

bool findRom(const QString &value, CharacterRom::Variant *variant)
{
    for (const RomName &rom : Roms) {
        if (value.compare(QLatin1String(rom.name), Qt::CaseInsensitive) == 0) {
            *variant = rom.variant;
            return true;
        }
    }
    return false;
}

} // namespace

CommandLineVerdict parseCommandLine(const QStringList &arguments, CommandLine *result)
{
    const Options options;
    QStringList own = arguments;
    QString error;
    const QStringList qtArguments =
        QtOptions::take(&own,
                        options.port.names() + options.trace.names() + options.rom.names() +
                            options.listPorts.names() + options.gpio.names() +
                            options.i2cClock.names() + options.serve.names() + startOptionNames(),
                        &error);
    if (!error.isEmpty())
        return {CommandLineVerdict::Fail, failure(error)};

    // --serve takes its address after an equals sign only: alone, it is
    // the default address.
    for (QString &argument : own) {
        if (argument == QLatin1String("--serve") || argument == QLatin1String("-serve"))
            argument = QStringLiteral("--serve=");
    }
    QCommandLineParser parser;
    describe(parser, options);
    if (!parser.parse(own))
        return {CommandLineVerdict::Fail, failure(parser.errorText())};
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return {CommandLineVerdict::Print,
                helpText(options, parser.isSet(QStringLiteral("help-all")))};
    if (parser.isSet(QStringLiteral("version")))
        return {CommandLineVerdict::Print,
                QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion())};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("unexpected argument '%1'")
                            .arg(parser.positionalArguments().constFirst()))};

    const QString portValue = parser.value(options.port);
    QString port = portValue.toLower();
    if (port == QLatin1String(BridgePrefix))
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--port=%1 needs a serial device, as in %1/dev/ttyUSB0")
                            .arg(QLatin1String(BridgePrefix)))};
    // A bridge or a bus keeps its device's name as typed; its prefix may be
    // in any case.
    const std::optional<QString> i2cDevice = I2cPort::device(portValue);
    if (i2cDevice && i2cDevice->isEmpty())
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--port=%1 needs an I2C bus, as in %1/dev/i2c-1")
                            .arg(QLatin1String(I2cPort::Prefix)))};
    const std::optional<QString> gpioChip = GpioPort::chip(portValue);
    if (gpioChip && gpioChip->isEmpty())
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--port=%1 needs a GPIO chip, as in %1/dev/gpiochip0")
                            .arg(QLatin1String(GpioPort::Prefix)))};
    if (parser.isSet(options.gpio) && !gpioChip)
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--gpio goes with --port=%1/dev/gpiochipN")
                            .arg(QLatin1String(GpioPort::Prefix)))};
    if (bridgeDevice(portValue.toStdString()) || i2cDevice || gpioChip)
        port = portValue;
    else if (!backendNames().contains(port))
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("unknown port backend '%1' (expected %2)")
                            .arg(portValue, oneOf(backendNames())))};
    CharacterRom::Variant rom = CharacterRom::Variant::A00;
    if (!findRom(parser.value(options.rom), &rom))
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("unknown character ROM '%1' (expected %2)")
                            .arg(parser.value(options.rom), oneOf(romNames())))};
    const QString clock = parser.value(options.i2cClock).toLower();
    if (clock != QLatin1String("100k") && clock != QLatin1String("400k"))
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--i2c-clock: unknown clock '%1' (expected 100k or 400k)")
                            .arg(parser.value(options.i2cClock)))};
    // An i2c-dev bus has its clock from the kernel.
    if (parser.isSet(options.i2cClock) && !bridgeDevice(portValue.toStdString()))
        return {CommandLineVerdict::Fail,
                failure(QStringLiteral("--i2c-clock is for the I2C bus of a bridge board: "
                                       "--port=bridge:DEVICE"))};
    if (parser.isSet(options.trace) && parser.value(options.trace).isEmpty())
        return {CommandLineVerdict::Fail, failure(QStringLiteral("--trace needs a file name"))};

    if (const QString startError = readStartOptions(parser, &result->start); !startError.isEmpty())
        return {CommandLineVerdict::Fail, failure(startError)};

    // A bus carries only the backpack: it is the wiring unless another is
    // asked for, which is refused.
    if (i2cDevice) {
        if (!result->start.wiringGiven)
            result->start.wiring.kind = ModuleWiring::Kind::Backpack;
        if (const QString refused =
                WiringHookup::refusal(result->start.wiring, LcdLink::PortLines::I2c);
            !refused.isEmpty())
            return {CommandLineVerdict::Fail, failure(refused)};
    }
    // GPIO lines drive the module itself, on four data lines unless the
    // user asks for eight and names their lines.
    if (gpioChip) {
        if (!result->start.wiringGiven)
            result->start.wiring.kind = ModuleWiring::Kind::FourBit;
        if (parser.isSet(options.gpio)) {
            std::string error;
            const auto lines =
                parseGpioLines(parser.value(options.gpio).toLower().toStdString(), &error);
            if (!lines)
                return {CommandLineVerdict::Fail,
                        failure(QStringLiteral("--gpio: ") + QString::fromStdString(error))};
            result->gpioLines = *lines;
        }
        const bool eightBit = result->start.wiring.kind == ModuleWiring::Kind::EightBit;
        if (const std::string missing = missingGpioLines(result->gpioLines, eightBit);
            !missing.empty())
            return {CommandLineVerdict::Fail, failure(QString::fromStdString(missing))};
        if (const QString refused = WiringHookup::refusal(
                result->start.wiring, WiringHookup::gpioPortLines(result->gpioLines));
            !refused.isEmpty())
            return {CommandLineVerdict::Fail, failure(refused)};
    }
    if (parser.isSet(options.serve)) {
        QString refused;
        result->serve = ServeAddress::parse(parser.value(options.serve), &refused);
        if (!result->serve)
            return {CommandLineVerdict::Fail, failure(refused)};
        if (result->start.printText)
            return {CommandLineVerdict::Fail,
                    failure(QStringLiteral("--serve and --print do not go together"))};
    }
    if (result->start.headless && !result->serve)
        return {CommandLineVerdict::Fail, failure(QStringLiteral("--headless goes with --serve"))};
    result->port = port;
    result->start.rom = rom;
    result->traceFile = parser.value(options.trace);
    result->listPorts = parser.isSet(options.listPorts);
    result->i2cFast = clock == QLatin1String("400k");
    result->qtArguments = arguments.mid(0, 1) + qtArguments;
    return {};
}
