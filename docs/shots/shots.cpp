// Renders every window of the program to a PNG, for the user documentation
// and for checking layouts by eye. Runs on any Qt platform, offscreen too.
#include "lcd/LcdLink.h"
#include "platform/SimulatedPortIo.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setFont(programFont());

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);

    SimulatedPortIo io;
    LcdLink link(io, [](int) {});
    const ProgramWindows windows = createProgramWindows(link);
    windows.main->show();
    for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            child->show();
    }
    QTimer::singleShot(300, &app, [&] {
        windows.main->grab().save(outDir + QStringLiteral("/main.png"));
        for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                child->grab().save(outDir + QLatin1Char('/') + child->objectName() +
                                   QStringLiteral(".png"));
        }
        app.quit();
    });
    const int status = QApplication::exec();
    delete windows.main;
    std::printf("windows written to %s\n", qPrintable(outDir));
    return status;
}
