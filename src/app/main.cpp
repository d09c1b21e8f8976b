#include "app/CommandLine.h"
#include "app/QuitOnSignal.h"
#include "lcd/LcdLink.h"
#include "platform/MonotonicClock.h"
#include "platform/SimulatedPortIo.h"
#include "platform/Sleep.h"
#include "platform/TraceFile.h"
#include "platform/TracingPortIo.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <cstdio>
#include <memory>

namespace {

// Stands in for the design's 8-point MS Sans Serif: Arial's metrics where the
// Liberation fonts are installed, else the system's sans serif.
QFont programFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    if (!QFontDatabase::families().contains(font.family()))
        font = QFont(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));

    CommandLine options;
    QString error;
    if (!parseCommandLine(QApplication::arguments(), &options, &error))
        return fail(error);
    if (options.port == QLatin1String("ppdev") || options.port == QLatin1String("direct"))
        return fail(QStringLiteral("tavelo: the %1 port backend is not available in this build")
                        .arg(options.port));

    MonotonicClock clock;
    auto micros = [&clock] { return clock.micros(); };
    SimulatedPortIo simulated(micros);
    PortIo *io = &simulated;

    TraceFile traceFile;
    std::unique_ptr<TracingPortIo> tracing;
    if (!options.traceFile.isEmpty()) {
        std::string reason;
        if (!traceFile.open(options.traceFile.toStdString(), &reason))
            return fail(QStringLiteral("tavelo: cannot write trace %1: %2")
                            .arg(options.traceFile, QString::fromStdString(reason)));
        tracing = std::make_unique<TracingPortIo>(*io, traceFile, micros);
        io = tracing.get();
    }

    QuitOnSignal quitOnSignal;
    QApplication::setFont(programFont());

    LcdLink link(*io, sleepMilliseconds);
    const ProgramWindows windows = createProgramWindows(link);
    std::unique_ptr<MainWindow> mainWindow(windows.main);
    QObject::connect(mainWindow.get(), &MainWindow::closed, &app, &QApplication::quit);
    mainWindow->show();

    const int status = QApplication::exec();
    mainWindow.reset();
    traceFile.close();
    return status;
}
