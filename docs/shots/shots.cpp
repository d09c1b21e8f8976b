// Renders every window of the program to a PNG, for the user documentation
// and for checking layouts by eye. Runs on any Qt platform, offscreen too.
#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "platform/SimulatedLcdPort.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/ShiftPanel.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/statemachine/WriteCycleMachine.h"
#include "ui/widgets/ProgramFont.h"
#include "ui/widgets/SideBarMenu.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Two windows side by side, tops aligned, as they stand on the screen at start.
void saveSideBySide(const QPixmap &left, const QPixmap &right, const QString &fileName)
{
    constexpr int gap = 12;
    QPixmap shot(left.width() + gap + right.width(), std::max(left.height(), right.height()));
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + gap, 0, right);
    painter.end();
    shot.save(fileName);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setFont(programFont());

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);

    // Simulated time: each pause moves the module's clock on instead of sleeping.
    std::uint64_t now = 0;
    SimulatedLcdPort io([&now] { return ++now; });
    LcdLink link(io, [&now](int ms, const ProgramEnding &) { now += std::uint64_t(ms) * 1000; });
    const ProgramWindows windows = createProgramWindows(link, &io.board());
    showProgramWindows(windows);
    windows.main->sender().send("Hello, world!\r\nTavelo \xA5 \x7E LCD");
    for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            child->show();
    }
    // The state machine held mid-pass: data found, the third step lit.
    WriteCycleMachine *machine = windows.stateMachine->machine();
    machine->setWait([machine](MessageWait &) {
        if (machine->state() == StateElement::StateTransition3)
            machine->Stop();
        return true;
    });
    windows.stateMachine->Button1Click();
    QTimer::singleShot(300, &app, [&] {
        windows.main->grab().save(outDir + QStringLiteral("/main.png"));
        saveSideBySide(windows.main->grab(), windows.virtualLcd->grab(),
                       outDir + QStringLiteral("/main-with-lcd.png"));
        for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                child->grab().save(outDir + QLatin1Char('/') + child->objectName() +
                                   QStringLiteral(".png"));
        }
        // The shift control, its cover slid up out of the way.
        windows.main->shiftPanel()->openCover();
        QTimer::singleShot(400, &app, [&] {
            windows.main->grab().save(outDir + QStringLiteral("/main-shift.png"));
            // The main window with a list open, the list drawn where it stands.
            MainMenu *menu = windows.main->menu();
            SideBarMenu *list = menu->list(QStringLiteral("Instructions"));
            menu->setActiveAction(list->menuAction());
            QTimer::singleShot(200, &app, [&, list] {
                QPixmap shot = windows.main->grab();
                QPainter painter(&shot);
                painter.drawPixmap(windows.main->mapFromGlobal(list->pos()), list->grab());
                painter.end();
                shot.save(outDir + QStringLiteral("/main-menu.png"));
                app.quit();
            });
        });
    });
    const int status = QApplication::exec();
    delete windows.main;
    std::printf("windows written to %s\n", qPrintable(outDir));
    return status;
}
