#pragma once

class AboutWindow;
class ConnectionWindow;
class CustomCharactersWindow;
class HelpWindow;
class LcdLink;
class MainWindow;
class StateMachineWindow;

// The program's six windows. The main window owns the others.
struct ProgramWindows {
    MainWindow *main = nullptr;
    ConnectionWindow *connection = nullptr;
    CustomCharactersWindow *custom = nullptr;
    StateMachineWindow *stateMachine = nullptr;
    AboutWindow *about = nullptr;
    HelpWindow *help = nullptr;
};

// Creates the windows in their fixed order, each followed by its creation
// handler; the main window's initialises the LCD. Only the main window is
// meant to be shown.
ProgramWindows createProgramWindows(LcdLink &link);
