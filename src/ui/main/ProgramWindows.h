#pragma once

#include "sim/PanelGeometry.h"
#include "ui/widgets/UserInteraction.h"

class AboutWindow;
class BusRecorder;
class BusTimelineWindow;
class ConnectionWindow;
class CustomCharactersWindow;
class HelpWindow;
class LcdBoard;
class LcdLink;
class MainWindow;
class StateMachineWindow;
class UserInteraction;
class VirtualLcdWindow;

// Every window of the program. The main window owns the others.
struct ProgramWindows {
    MainWindow *main = nullptr;
    ConnectionWindow *connection = nullptr;
    CustomCharactersWindow *custom = nullptr;
    StateMachineWindow *stateMachine = nullptr;
    AboutWindow *about = nullptr;
    HelpWindow *help = nullptr;
    // Only with the simulated module (board given).
    VirtualLcdWindow *virtualLcd = nullptr;
    // Only when the port's traffic is recorded (recorder given).
    BusTimelineWindow *busTimeline = nullptr;
};

// What the command line may choose for the start; the defaults are the
// program's own.
struct StartChoices {
    int delayMs = 10;
    PanelGeometry::DisplayType display{4, 16};
};

// Creates the windows in their fixed order, each followed by its creation
// handler; the main window's initialises the LCD. All start hidden. Every
// window asks the user through user (the desktop's dialogs by default).
ProgramWindows createProgramWindows(LcdLink &link, LcdBoard *board = nullptr,
                                    const BusRecorder *recorder = nullptr,
                                    const StartChoices &choices = {},
                                    UserInteraction &user = desktopInteraction());

// Shows what the user sees at start: the main window and, beside it, the
// simulated module.
void showProgramWindows(const ProgramWindows &windows);
