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

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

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
    windows.connection = new ConnectionWindow(windows.main);
    windows.connection->showWiring(link.wiring());
    QObject::connect(&link, &LcdLink::wiringChanged, windows.connection,
                     &ConnectionWindow::showWiring);
    windows.custom = new CustomCharactersWindow(link, windows.main);
    windows.custom->setUserInteraction(user);
    windows.custom->takeDelayMs(choices.delayMs);
    InstructionPanel *instructions = windows.main->instructions();
    windows.custom->setMainPresses([instructions] { instructions->dataClick(); },
                                   [instructions] { instructions->instructionClick(); });
    windows.stateMachine = new StateMachineWindow(link.ending(), windows.main);
    windows.stateMachine->showDiagram();
    windows.about = new AboutWindow(windows.main);
    windows.about->setUserInteraction(user);
    windows.help = new HelpWindow(windows.main);
    windows.help->setUserInteraction(user);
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
        windows.busTimeline = new BusTimelineWindow(
            *recorder, link, board ? &board->controller() : nullptr, windows.main);
        windows.busTimeline->setUserInteraction(user);
    }
    windows.server = new DisplayServer(link, windows.main);
    windows.displayServer = new DisplayServerWindow(*windows.server, windows.main);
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
