#include "app/BridgeHookup.h"
#include "app/CommandLine.h"
#include "app/FailureReport.h"
#include "app/GpioPort.h"
#include "app/I2cPort.h"
#include "app/PortBackends.h"
#include "app/PrintMode.h"
#include "app/QtOptions.h"
#include "app/QuitOnSignal.h"
#include "app/ServeMode.h"
#include "app/WiringHookup.h"
#include "bridge/BridgeBackend.h"
#include "bridge/BridgeI2cBus.h"
#include "bridge/BridgePortIo.h"
#include "lcd/ChangeFeed.h"
#include "lcd/EventPump.h"
#include "lcd/LcdLink.h"
#include "platform/GpioChips.h"
#include "platform/I2cBuses.h"
#include "platform/MonotonicClock.h"
#include "platform/ObservedPortIo.h"
#include "platform/PortBackend.h"
#include "platform/Sleep.h"
#include "server/DisplayServer.h"
#include "sim/LcdBoard.h"
#include "sim/SimulatedBackend.h"
#include "sim/SimulatedLcdPort.h"
#include "timeline/BusRecorder.h"
#include "timeline/WireRecorder.h"
#include "trace/PortTrace.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <thread>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));

    // Everything that can refuse the command line, the backend or the trace
    // comes before the QApplication, so that help and errors need no display.
    CommandLine options;
    const CommandLineVerdict verdict = parseCommandLine(QtOptions::arguments(argc, argv), &options);
    if (verdict.action == CommandLineVerdict::Print) {
        std::fputs(qPrintable(verdict.text), stdout);
        return 0;
    }
    if (verdict.action == CommandLineVerdict::Fail)
        return fail(verdict.text);

    if (options.listPorts)
        return BridgeHookup::listPorts();

    MonotonicClock clock;
    auto micros = [&clock] { return clock.micros(); };
    // An I2C bus, or a parallel port (real, simulated or a bridge's).
    std::unique_ptr<I2cBus> i2cBus;
    PortBackend backend;
    GpioPortIo *gpio = nullptr;
    if (const std::optional<QString> device = I2cPort::device(options.port)) {
        OpenedI2cBus opened =
            openI2cBackpackBus(device->toStdString(), options.start.wiring.address);
        if (!opened.bus)
            return fail(QStringLiteral("tavelo: ") + QString::fromStdString(opened.error));
        i2cBus = std::move(opened.bus);
    } else if (const std::optional<QString> chip = GpioPort::chip(options.port)) {
        OpenedGpioPort opened = openGpioPort(chip->toStdString(), options.gpioLines);
        if (!opened.io)
            return fail(QStringLiteral("tavelo: ") + QString::fromStdString(opened.error));
        opened.io->setFailureReport(reportFailure);
        gpio = opened.io.get();
        backend.name = "gpio";
        backend.notes.push_back("GPIO lines " + opened.io->description());
        backend.io = std::move(opened.io);
    } else {
        backend = choosePortBackend(options.port.toStdString(),
                                    programPortBackends(micros, options.port.toStdString()));
        if (!backend.io)
            return fail(QStringLiteral("tavelo: ") + QString::fromStdString(backend.error));
    }
    SimulatedLcdPort *simulated = asSimulated(backend.io.get());
    LcdBoard *lcdBoard = simulated ? &simulated->board() : nullptr;
    BridgePortIo *bridge = asBridge(backend.io.get());
    // A bridge board of version 2 drives a backpack on its own I2C bus too.
    std::unique_ptr<BridgeI2cBus> bridgeBus;
    if (bridge) {
        QString refused;
        bridgeBus = BridgeHookup::i2cBus(
            *bridge, options.start.wiring,
            options.i2cFast ? BridgeI2cBus::Clock::Fast : BridgeI2cBus::Clock::Standard, &refused);
        if (!refused.isEmpty())
            return fail(QStringLiteral("tavelo: ") + refused);
    }
    const LcdLink::PortLines portLines = i2cBus                   ? LcdLink::PortLines::I2c
                                         : simulated || bridgeBus ? LcdLink::PortLines::Both
                                         : gpio ? WiringHookup::gpioPortLines(gpio->lines())
                                                : LcdLink::PortLines::Parallel;
    if (const QString refused = WiringHookup::refusal(options.start.wiring, portLines);
        !refused.isEmpty())
        return fail(QStringLiteral("tavelo: ") + refused);
    // The waits the wiring adds between its own transfers: queued on a
    // bridge's board, slept on the host otherwise.
    const WirePause wirePause =
        bridge ? WirePause([bridge](std::chrono::microseconds us) {
            bridge->pause(std::uint32_t(us.count()));
        })
               : WirePause([](std::chrono::microseconds us) { std::this_thread::sleep_for(us); });
    WiringAdapter wiringAdapter(backend.io.get(),
                                i2cBus      ? i2cBus.get()
                                : simulated ? static_cast<I2cBus *>(&simulated->backpack())
                                            : bridgeBus.get(),
                                wirePause);
    wiringAdapter.setFailureReport(reportFailure);
    // Every access passes here, so that traces and recorders can watch it.
    ObservedPortIo observedIo(wiringAdapter, micros);
    PortIo *io = &observedIo;
    // From the first write on, so the start-up initialisation is on the timeline.
    BusRecorder recorder(options.start.recordLimit);
    observedIo.addObserver(&recorder);
    // And what the wiring writes below the adapter, for the wire's lanes.
    WireRecorder wireRecorder(options.start.recordLimit);
    wiringAdapter.observeWire(micros, &wireRecorder, &wireRecorder);

    PortTrace trace;
    if (!options.traceFile.isEmpty()) {
        std::string reason;
        if (!trace.open(options.traceFile.toStdString(), observedIo, TAVELO_VERSION, &reason,
                        reportFailure))
            return fail(QStringLiteral("tavelo: cannot write trace %1: %2")
                            .arg(options.traceFile, QString::fromStdString(reason)));
    }
    if (bridge)
        BridgeHookup::reportFailures(*bridge);
    // A backpack write that fails on the board is heard after the write:
    // said without waiting for the next one.
    if (bridgeBus)
        bridgeBus->setFailureNoticed([&wiringAdapter] { wiringAdapter.finish(); });
    auto attachWiring = [&](LcdLink &link) {
        link.setPortLines(portLines);
        WiringHookup::follow(link, wiringAdapter, simulated, &wireRecorder);
    };
    const LcdLink::Sleep sleep =
        bridge ? BridgeHookup::pause(*bridge) : LcdLink::Sleep(sleepMicroseconds);
    if (options.start.printText) {
        // Headless, without even a QApplication: a shell or a script needs no display.
        for (const std::string &note : backend.notes)
            std::fprintf(stderr, "tavelo: %s\n", note.c_str());
        const int status = PrintMode::run(
            options.start, PrintMode::text(*options.start.printText, stdin), *io, sleep,
            lcdBoard ? &lcdBoard->controller() : nullptr, stdout, attachWiring);
        // The board has the last run in hand before the program says it is
        // done, and the backpack's writes on it have been made or said failed.
        wiringAdapter.finish();
        const bool delivered = !bridge || bridge->finish();
        trace.close();
        if (!delivered)
            return 2;
        return status == 0 && trace.cutShort() ? 1 : status;
    }
    // What a client of the display server that asks is told.
    const QString serverInfo =
        QStringLiteral("Tavelo %1, an HD44780 module on the %2 port")
            .arg(QStringLiteral(TAVELO_VERSION),
                 i2cBus ? QStringLiteral("i2c") : QString::fromStdString(backend.name));
    QtOptions::ArgumentVector qtArguments(options.qtArguments);
    if (options.serve && options.start.headless) {
        QCoreApplication app(qtArguments.count(), qtArguments.values());
        for (const std::string &note : backend.notes)
            std::fprintf(stderr, "tavelo: %s\n", note.c_str());
        const int status = ServeMode::run(options.start, *options.serve, *io, sleep,
                                          lcdBoard ? &lcdBoard->controller() : nullptr, stdout,
                                          serverInfo, attachWiring);
        wiringAdapter.finish();
        const bool delivered = !bridge || bridge->finish();
        trace.close();
        return delivered ? status : 2;
    }
    QApplication app(qtArguments.count(), qtArguments.values());
    // Only once nothing can fail any more, so that a bad argument is the one
    // line on stderr.
    for (const std::string &note : backend.notes)
        std::fprintf(stderr, "tavelo: %s\n", note.c_str());

    QApplication::setFont(programFont());

    // A bridge's board times each pause whole, while the host handles the
    // window's messages in part of it.
    LcdLink link(*io, sleepMicroseconds);
    attachWiring(link);
    if (bridge)
        link.setBoardPause(BridgeHookup::boardPause(*bridge));
    // The windows keep painting through the pauses of a send, a shift or a
    // demonstration, and the link sees how much of a busy time has passed.
    link.setEventPump(pumpWindowMessages);
    link.setClock(micros);
    // The views refresh when something is written, and cost nothing while
    // the port is idle.
    const ChangeFeed changeFeed(observedIo, link.changes());
    // Before the start-up initialisation, whose pauses a signal cuts short.
    QuitOnSignal quitOnSignal(link.ending());
    const ProgramWindows windows =
        createProgramWindows(link, lcdBoard, &recorder, options.start.choices());
    std::unique_ptr<MainWindow> mainWindow(windows.main);
    windows.server->protocol().setInfo(serverInfo);
    // Before the windows show and the module is initialised: an address
    // that cannot be had is refused like any other argument.
    if (options.serve) {
        QString refused;
        if (!windows.server->start(*options.serve, &refused))
            return fail(QStringLiteral("tavelo: ") + refused);
        std::fprintf(stderr, "tavelo: serving on %s%s\n",
                     qPrintable(windows.server->address().text()),
                     options.serve->open() ? ", open to other machines" : "");
    }
    windows.busTimeline.whenMade(
        [&wireRecorder](BusTimelineWindow &window) { window.showWire(wireRecorder); });
    if (gpio)
        windows.connection.whenMade(
            [lines = gpio->lines()](ConnectionWindow &window) { window.showGpioLines(lines); });
    // A real port's status lines change from outside the program. A bridge
    // answers a status read over the serial line, a round trip each, so it is
    // asked less often. A backpack's registers and GPIO lines' are the
    // program's own.
    const int pollRate = simulated || i2cBus || gpio ? 0
                         : bridge ? BridgeHookup::pollRate(options.start.monitorRate)
                                  : options.start.monitorRate;
    mainWindow->monitor()->setPollRate(pollRate);
    QObject::connect(mainWindow.get(), &MainWindow::closed, &app, &QApplication::quit);
    QObject::connect(&quitOnSignal, &QuitOnSignal::received, mainWindow.get(), &QWidget::close);
    showProgramWindows(windows);

    const int status = QApplication::exec();
    mainWindow.reset();
    observedIo.removeObserver(&recorder);
    wiringAdapter.stopObservingWire(&wireRecorder, &wireRecorder);
    trace.close();
    return status == 0 && trace.cutShort() ? 1 : status;
}
