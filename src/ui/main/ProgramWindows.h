#pragma once

#include "lcd/StartChoices.h"
#include "ui/main/WindowOnDemand.h"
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

// Every window of the program. The main window owns the others. Those that
// show at start, and the display server, are made at once; the rest when
// first asked for (their menu entry, or a caller's get()), hidden.
struct ProgramWindows {
    MainWindow *main = nullptr;
    WindowOnDemand<ConnectionWindow> connection;
    WindowOnDemand<CustomCharactersWindow> custom;
    WindowOnDemand<StateMachineWindow> stateMachine;
    WindowOnDemand<AboutWindow> about;
    WindowOnDemand<HelpWindow> help;
    // Only with the simulated module (board given).
    VirtualLcdWindow *virtualLcd = nullptr;
    // Only when the port's traffic is recorded (recorder given).
    WindowOnDemand<BusTimelineWindow> busTimeline;
    // The display server, stopped until started, and its window.
    DisplayServer *server = nullptr;
    WindowOnDemand<DisplayServerWindow> displayServer;
};

// Creates the main window, the virtual LCD's and the server, and the makers
// of the others, each window followed by its creation handler; the main
// window's starts the link up, and initialises the LCD once shown. All start
// hidden. Every window asks the user through user
// (the desktop's dialogs by default).
ProgramWindows createProgramWindows(LcdLink &link, LcdBoard *board = nullptr,
                                    const BusRecorder *recorder = nullptr,
                                    const StartChoices &choices = {},
                                    UserInteraction &user = desktopInteraction());

// Shows what the user sees at start: the main window and, beside it, the
// simulated module.
void showProgramWindows(const ProgramWindows &windows);
