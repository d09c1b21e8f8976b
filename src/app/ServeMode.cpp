#include "app/ServeMode.h"

#include "app/PrintMode.h"
#include "app/QuitOnSignal.h"
#include "app/StartOptions.h"
#include "lcd/EventPump.h"
#include "server/DisplayServer.h"

#include <QCoreApplication>

int ServeMode::run(const StartOptions &options, const ServeAddress &address, PortIo &io,
                   LcdLink::Sleep sleep, Hd44780 *controller, std::FILE *out, const QString &info,
                   const std::function<void(LcdLink &)> &attach)
{
    LcdLink link(io, std::move(sleep));
    PrintMode::hookUp(link, controller, attach);
    // Clients are heard in the pauses of a long drawing too.
    link.setEventPump(pumpWindowMessages);
    const QuitOnSignal endOnSignal(link.ending());
    QObject::connect(&endOnSignal, &QuitOnSignal::received, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    link.startUp(options.choices());
    DisplayServer server(link);
    server.protocol().setInfo(info);
    // Refused like any other argument, before anything is written.
    QString error;
    if (!server.start(address, &error)) {
        std::fprintf(stderr, "tavelo: %s\n", qPrintable(error));
        return 2;
    }
    std::fprintf(stderr, "tavelo: serving on %s%s\n", qPrintable(server.address().text()),
                 address.open() ? ", open to other machines" : "");
    std::fflush(stderr);
    // The server draws nothing while the module is being initialised.
    link.initializeAtStart();
    QByteArray lastShown;
    if (controller) {
        QObject::connect(&server, &DisplayServer::drawn, [&] {
            const QByteArray shown = PrintMode::shown(*controller, options);
            if (shown == lastShown)
                return;
            lastShown = shown;
            // One picture after another, a blank line between.
            std::fwrite(shown.constData(), 1, std::size_t(shown.size()), out);
            std::fputc('\n', out);
            std::fflush(out);
        });
    }
    // A signal handled in a pause before the loop runs could not quit it.
    if (link.ending().raised())
        return 0;
    const int status = QCoreApplication::exec();
    server.stop();
    return status;
}
