#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/ModuleWiring.h"
#include "hd44780/PanelGeometry.h"
#include "ui/main/MenuTree.h"
#include "ui/main/ProgramWindows.h"

#include <QObject>

#include <cstdint>
#include <functional>

class MainWindow;
class SecondaryWindow;

// What the menu's commands do, one case per command. The menu reports a
// choice after its command ran, unless the command failed and has shown its
// error box.
class MenuDispatch : public QObject {
    Q_OBJECT

public:
    explicit MenuDispatch(MainWindow &window);

    // The windows that the menu shows, made after the main window.
    void setWindows(const ProgramWindows &windows);
    // Opens the shift control's cover; nothing happens while it is unset.
    void setShiftControlOpener(std::function<void()> open) { m_openShiftControl = std::move(open); }

    // False when the command failed and has told the user why.
    bool run(MenuTree::Command command);
    // The entries that write the port (or change where it writes) wait
    // while something runs.
    void setWritable(bool writable);

private:
    void showWindow(SecondaryWindow *window);
    void setDisplayControlBit(std::uint8_t bit, bool on);
    void press(const char *button);
    enum class Memory { Cgram, Ddram };
    bool setAddress(Memory memory);
    void selectPort(int base);
    void selectDisplay(PanelGeometry::DisplayType type);
    void selectRom(CharacterRom::Variant rom);
    void selectWiring(ModuleWiring::Kind kind);
    bool load();

    MainWindow &m_window;
    ProgramWindows m_windows;
    std::function<void()> m_openShiftControl;
};
