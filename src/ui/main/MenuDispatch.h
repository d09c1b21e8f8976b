#pragma once

#include "ui/main/ProgramWindows.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class MainWindow;
class SecondaryWindow;

// What the menu's commands do. A chosen caption is compared with every
// caption of one table, in the table's order, and each match runs its action;
// then the caption goes to the status bar, unless an action failed and has
// shown its error box.
class MenuDispatch : public QObject {
    Q_OBJECT

public:
    explicit MenuDispatch(MainWindow &window);

    // The windows that the menu shows, made after the main window.
    void setWindows(const ProgramWindows &windows);
    // Opens the shift control's cover; nothing happens while it is unset.
    void setShiftControlOpener(std::function<void()> open) { m_openShiftControl = std::move(open); }

    void IAeverMainMenuSe1SelectItem(const QString &caption);
    // The entries that write the port (or change where it writes) wait
    // while something runs.
    void setWritable(bool writable);

private:
    // False ends the dispatch: the action has told the user why.
    using Action = std::function<bool()>;
    struct Command {
        QString caption;
        Action run;
        bool writesPort = false;
    };

    template <typename W> Action show(W *ProgramWindows::*window);
    Action displayControl(std::uint8_t bit, bool on);
    Action press(const char *button);
    Action setAddress(std::uint8_t command);
    Action selectPort(int base);
    Action selectDisplay(PanelGeometry::DisplayType type);
    bool load();
    void showWindow(SecondaryWindow *window);

    MainWindow &m_window;
    ProgramWindows m_windows;
    std::function<void()> m_openShiftControl;
    std::vector<Command> m_commands;
};
