/*
 * Defines the program's start options for the command-line parser and turns the parsed values into
 * a StartOptions. startOptions() and readStartOptions() share the name constants and limits, so
 * help, parsing and range checks agree. readStartOptions() goes through the options in a fixed
 * order and returns at the first error with its text; an empty string means success. Fields are
 * written as it goes, so after an error the StartOptions may be partly filled and should not be
 * used.
 */
#include "app/StartOptions.h"

#include "ui/main/DelayPanel.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>

#include <unistd.h>

#include <bit>
#include <limits>

namespace {

// The delay bar's own limit.
constexpr int MaxDelayMs = DelayPanel::MaxDelayMs;
constexpr int MaxMonitorRate = 1000;

const QString Lcd = QStringLiteral("lcd");
// The older name of --lcd, kept for a value of rows x columns; a value with a
// colon is an X display and goes to Qt.
const QString Display = QStringLiteral("display");
const QString Delay = QStringLiteral("delay");
const QString MonitorRate = QStringLiteral("monitor-rate");
const QString Print = QStringLiteral("print");
const QString NoInit = QStringLiteral("no-init");
const QString Dots = QStringLiteral("dots");
const QString Headless = QStringLiteral("headless");
const QString CgramFallback = QStringLiteral("cgram-fallback");
const QString Wiring = QStringLiteral("wiring");
const QString NoBacklight = QStringLiteral("no-backlight");
const QString RecordLimit = QStringLiteral("record-limit");

QString displayCaption(PanelGeometry::DisplayType type)
{
    return QString::fromStdString(PanelGeometry::caption(type));
}

// Joined for both the help text and the error message, so the two list the same types as the
// table.
QString displayCaptions()
{
    QStringList captions;
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes)
        captions << displayCaption(type);
    return captions.join(QStringLiteral(", "));
}

// A whole number from low to high, or nothing.
std::optional<int> number(const QString &text, int low, int high)
{
    bool ok = false;
    // toInt() clears ok for an empty text, stray characters or a value beyond int, so the range
    // test decides only on real numbers.
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// sysconf() gives -1 for a value it cannot tell; the largest size_t is then returned, which lets
// the memory test in recordLimit() pass everything its other limit allows.
std::size_t physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::size_t(pages) * std::size_t(pageSize)
                                     : std::numeric_limits<std::size_t>::max();
}

// A count of events with an optional k, M or G (powers of 1024), rounded up
// to the ring's power of two; nothing for 0, a typo, or more than the
// machine's memory can hold.
std::optional<std::size_t> recordLimit(const QString &text)
{
    // Twelve digits at most, so the conversion to 64 bits cannot overflow. Signs, fractions and
    // other suffixes do not match.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,12})([kmg]?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QChar suffix = match.captured(2).isEmpty() ? QChar() : match.captured(2).at(0).toLower();
    const int shift = suffix == u'k' ? 10 : suffix == u'm' ? 20 : suffix == u'g' ? 30 : 0;
    const std::uint64_t count = match.captured(1).toULongLong();
    // Bounds the result to 2^50 before shifting: with k the count may reach 2^40, with G 2^20. The
    // shift, the rounding and the multiplication by the event size then stay within 64 bits.
    if (count == 0 || count > (std::uint64_t(1) << (50 - shift)))
        return std::nullopt;
    // 3k is 3072 and becomes 4096; 16M is a power of two already and stays.
    const std::uint64_t events = std::bit_ceil(count << shift);
    // Tested on the rounded count, since that is what a full ring takes: 5G becomes 8G events, 64
    // GiB at 8 bytes each.
    if (events * BusRecorder::BytesPerEvent > physicalMemoryBytes())
        return std::nullopt;
    return std::size_t(events);
}

} // namespace

QList<QCommandLineOption> startOptions()
{
    // Built apart from the list because its flag has to be set on a finished option.
    QCommandLineOption display(Display, QStringLiteral("The same as --lcd."),
                               QStringLiteral("RxC"));
    display.setFlags(QCommandLineOption::HiddenFromHelp);
    // The defaults quoted for the display and the delay are read from a fresh StartChoices; those
    // for the monitor rate, wiring and record limit are written out and must be changed by hand.
    return {
        {Lcd,
         QStringLiteral("LCD module to start with, rows x columns: %1 (%2 is the default).")
             .arg(displayCaptions(), displayCaption(StartChoices().display)),
         QStringLiteral("RxC")},
        display,
        {Delay,
         QStringLiteral("Step delay in milliseconds, 0 to %1 (%2 is the default).")
             .arg(MaxDelayMs)
             .arg(StartChoices().delayMs),
         QStringLiteral("MS")},
        {MonitorRate,
         QStringLiteral("How often the monitor reads a real port, 1 to %1 times a second (1000 "
                        "is the default). The simulated port is shown as it changes.")
             .arg(MaxMonitorRate),
         QStringLiteral("HZ")},
        {Print,
         QStringLiteral("No window: initialise the LCD, send TEXT as Send Data does (- reads "
                        "standard input) and exit. With the simulated port, print what the "
                        "module then shows, one line per row."),
         QStringLiteral("TEXT")},
        {NoInit, QStringLiteral("With --print or --headless: do not initialise the LCD first.")},
        {Dots, QStringLiteral("With --print or --headless and the simulated port: print the dots "
                              "('#' on, '.' off) instead of the text.")},
        {Headless,
         QStringLiteral("With --serve: no windows, no display needed; with the simulated "
                        "module, what it shows goes to standard output each time it changes. "
                        "SIGTERM or Ctrl+C ends it.")},
        {CgramFallback,
         QStringLiteral("Draw the characters of a text that the module's ROM lacks into free "
                        "CGRAM slots, up to eight, instead of showing them plainer or as '?'.")},
        {Wiring,
         QStringLiteral("How the module is wired: 8bit (the default), 4bit (DB4-DB7 on the "
                        "port's D4-D7), or i2c[@ADDRESS][:MAP], a PCF8574 backpack at ADDRESS "
                        "(0x27 is the default) with MAP naming the outputs that differ from "
                        "rs=0,rw=1,e=2,bl=3,d4=4,d5=5,d6=6,d7=7. The menu (Lcd Set Up, "
                        "Wiring) changes it later."),
         QStringLiteral("WIRING")},
        {NoBacklight, QStringLiteral("With an I2C backpack: start with its backlight off.")},
        {RecordLimit,
         QStringLiteral("The most port events the Bus Timeline keeps, 8 bytes each; k, M or "
                        "G count in 1024, 1024^2 or 1024^3 (16M is the default). Memory is "
                        "taken as events arrive; once full, the oldest are dropped."),
         QStringLiteral("N")},
    };
}

QString readStartOptions(const QCommandLineParser &parser, StartOptions *options)
{
    // The older name is read first, so --lcd wins when both are given; a bad value in either is
    // still an error.
    for (const QString &name : {Display, Lcd}) {
        if (!parser.isSet(name))
            continue;
        const auto type =
            PanelGeometry::displayTypeFromCaption(parser.value(name).toLower().toStdString());
        if (!type)
            return QStringLiteral("unknown display type '%1' (expected %2)")
                .arg(parser.value(name), displayCaptions());
        options->display = *type;
    }
    // A valued option that is absent leaves its field as the caller passed it, so the default
    // comes from the StartOptions itself.
    if (parser.isSet(Delay)) {
        const auto ms = number(parser.value(Delay), 0, MaxDelayMs);
        if (!ms)
            return QStringLiteral("--delay takes whole milliseconds from 0 to %1, not '%2'")
                .arg(MaxDelayMs)
                .arg(parser.value(Delay));
        options->delayMs = *ms;
    }
    if (parser.isSet(MonitorRate)) {
        const auto hz = number(parser.value(MonitorRate), 1, MaxMonitorRate);
        if (!hz)
            return QStringLiteral("--monitor-rate takes 1 to %1 times a second, not '%2'")
                .arg(MaxMonitorRate)
                .arg(parser.value(MonitorRate));
        options->monitorRate = *hz;
    }
    if (parser.isSet(Print))
        options->printText = parser.value(Print);
    // Both options shape a run without windows, so either one without --print or --headless is an
    // error; the message names the first one found.
    for (const QString &name : {NoInit, Dots}) {
        if (parser.isSet(name) && !parser.isSet(Print) && !parser.isSet(Headless))
            return QStringLiteral("--%1 goes with --print or --headless").arg(name);
    }
    // Unlike the valued options, the switches are written each time: an absent one overwrites what
    // the caller had.
    options->init = !parser.isSet(NoInit);
    options->dots = parser.isSet(Dots);
    options->headless = parser.isSet(Headless);
    options->drawMissing = parser.isSet(CgramFallback);
    // Kept beside the wiring itself, so that a wiring spelled out can be told from the default one
    // even when they are equal.
    options->wiringGiven = parser.isSet(Wiring);
    if (options->wiringGiven) {
        std::string error;
        // I2C@0X27 and i2c@0x27 read the same, as the text is lower-cased first.
        const auto wiring = parseModuleWiring(parser.value(Wiring).toLower().toStdString(), &error);
        if (!wiring)
            return QStringLiteral("--wiring: %1").arg(QString::fromStdString(error));
        options->wiring = *wiring;
    }
    options->backlight = !parser.isSet(NoBacklight);
    if (parser.isSet(RecordLimit)) {
        const auto limit = recordLimit(parser.value(RecordLimit));
        if (!limit)
            return QStringLiteral("--record-limit takes a number of events from 1 to what "
                                  "this machine's memory holds, not '%1'")
                .arg(parser.value(RecordLimit));
        options->recordLimit = *limit;
    }
    return {};
}
