#include "ui/main/ProgramWindows.h"

#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/InstructionPanel.h"
#include "ui/main/KeyboardGroup.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuDispatch.h"
#include "ui/server/DisplayServerWindow.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/widgets/WindowAccessibility.h"

#include "lcd/LcdLink.h"
#include "lcd/SimulatedRom.h"
#include "server/DisplayServer.h"
#include "sim/LcdBoard.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// A window made on first use, owned by the main window; none once the main
// window is gone.
template <class Window, class Make> WindowOnDemand<Window> onDemand(MainWindow *owner, Make make)
{
    return WindowOnDemand<Window>([owner = QPointer<MainWindow>(owner), make]() -> Window * {
        return owner ? make(owner.data()) : nullptr;
    });
}

} // namespace

ProgramWindows createProgramWindows(LcdLink &link, LcdBoard *board, const BusRecorder *recorder,
                                    const StartChoices &choices, UserInteraction &user)
{
    exposeWindowsToAccessibility();
    // Before the start chooses its ROM, and before the Virtual LCD window
    // follows the link, so that the window redraws with the ROM just taken.
    if (board)
        followLinkRom(board->controller(), link);
    ProgramWindows windows;
    windows.main = new MainWindow(link);
    windows.main->setUserInteraction(user);
    // The initialisation comes once the window shows (showProgramWindows).
    windows.main->startUp(choices);
    windows.connection = onDemand<ConnectionWindow>(windows.main, [&link](MainWindow *main) {
        auto *window = new ConnectionWindow(main);
        window->showWiring(link.wiring());
        QObject::connect(&link, &LcdLink::wiringChanged, window, &ConnectionWindow::showWiring);
        return window;
    });
    // The delay the program started with, however the main window's has
    // moved since.
    const int delayMs = choices.delayMs;
    windows.custom =
        onDemand<CustomCharactersWindow>(windows.main, [&link, &user, delayMs](MainWindow *main) {
            auto *window = new CustomCharactersWindow(link, main);
            window->setUserInteraction(user);
            window->takeDelayMs(delayMs);
            InstructionPanel *instructions = main->instructions();
            window->setMainPresses([instructions] { instructions->dataClick(); },
                                   [instructions] { instructions->instructionClick(); });
            return window;
        });
    windows.stateMachine = onDemand<StateMachineWindow>(windows.main, [&link](MainWindow *main) {
        auto *window = new StateMachineWindow(link.ending(), main);
        window->showDiagram();
        return window;
    });
    windows.about = onDemand<AboutWindow>(windows.main, [&user](MainWindow *main) {
        auto *window = new AboutWindow(main);
        window->setUserInteraction(user);
        return window;
    });
    windows.help = onDemand<HelpWindow>(windows.main, [&user](MainWindow *main) {
        auto *window = new HelpWindow(main);
        window->setUserInteraction(user);
        return window;
    });
    if (board) {
        windows.virtualLcd =
            new VirtualLcdWindow(board->controller(), link.display().type(), windows.main);
        windows.virtualLcd->followChanges(link.changes());
        windows.virtualLcd->followRom(link);
        windows.virtualLcd->followBacklight(link);
        QObject::connect(&link, &LcdLink::displayTypeChanged, windows.virtualLcd,
                         &VirtualLcdWindow::setDisplayType);
    }
    if (recorder) {
        const Hd44780 *controller = board ? &board->controller() : nullptr;
        windows.busTimeline = onDemand<BusTimelineWindow>(
            windows.main, [recorder, &link, controller, &user](MainWindow *main) {
                auto *window = new BusTimelineWindow(*recorder, link, controller, main);
                window->setUserInteraction(user);
                return window;
            });
    }
    windows.server = new DisplayServer(link, windows.main);
    windows.displayServer =
        onDemand<DisplayServerWindow>(windows.main, [server = windows.server](MainWindow *main) {
            return new DisplayServerWindow(*server, main);
        });
    // A key a client asked for goes to it instead of the module.
    windows.main->keyboard()->setKeyTaker([server = windows.server](const QString &key) {
        return server->listening() && server->pressKey(key);
    });
    windows.main->setWindows(windows);
    return windows;
}

void showProgramWindows(const ProgramWindows &windows)
{
    windows.main->show();
    if (windows.virtualLcd)
        showBeside(windows.virtualLcd, windows.main);
    // Once the windows are up, so that a long delay shows its initialisation
    // byte by byte instead of keeping them away.
    QTimer::singleShot(0, windows.main, &MainWindow::initializeAtStart);
}
