#pragma once

#include "lcd/StartChoices.h"
#include "ui/widgets/UserInteraction.h"

class AboutWindow;
class BusRecorder;
class BusTimelineWindow;
class DisplayServer;
class DisplayServerWindow;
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
    // The display server, stopped until started, and its window.
    DisplayServer *server = nullptr;
    DisplayServerWindow *displayServer = nullptr;
};

// Creates the windows in their fixed order, each followed by its creation
// handler; the main window's starts the link up, and initialises the LCD
// once shown. All start hidden. Every window asks the user through user
// (the desktop's dialogs by default).
ProgramWindows createProgramWindows(LcdLink &link, LcdBoard *board = nullptr,
                                    const BusRecorder *recorder = nullptr,
                                    const StartChoices &choices = {},
                                    UserInteraction &user = desktopInteraction());

// Shows what the user sees at start: the main window and, beside it, the
// simulated module.
void showProgramWindows(const ProgramWindows &windows);
