#include "ui/main/MenuDispatch.h"

#include "hd44780/CharacterRom.h"
#include "hd44780/Instruction.h"
#include "hd44780/PanelGeometry.h"
#include "lcd/LcdLink.h"
#include "text/NumberText.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/server/DisplayServerWindow.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/UserInteraction.h"

#include <QAbstractButton>
#include <QAction>

using MenuTree::Command;

MenuDispatch::MenuDispatch(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{}

void MenuDispatch::setWindows(const ProgramWindows &windows)
{
    m_windows = windows;
    // Without the simulated module there is nothing to show.
    m_window.menu()->action(Command::ShowVirtualLcd)->setEnabled(windows.virtualLcd);
    m_window.menu()->action(Command::ShowBusTimeline)->setEnabled(bool(windows.busTimeline));
    m_window.menu()->action(Command::ShowDisplayServer)->setEnabled(bool(windows.displayServer));
}

void MenuDispatch::setWritable(bool writable)
{
    for (const MenuTree::Entry *entry : MenuTree::commandEntries()) {
        if (entry->writesPort)
            m_window.menu()->action(*entry->command)->setEnabled(writable);
    }
}

bool MenuDispatch::run(Command command)
{
    switch (command) {
    case Command::LoadText:
        return load();
    case Command::ShowStateMachine:
        showWindow(m_windows.stateMachine.get());
        return true;
    case Command::ShowSchematic:
        showWindow(m_windows.connection.get());
        return true;
    case Command::ShowVirtualLcd:
        showWindow(m_windows.virtualLcd);
        return true;
    case Command::ShowBusTimeline:
        showWindow(m_windows.busTimeline.get());
        return true;
    case Command::ShowDisplayServer:
        showWindow(m_windows.displayServer.get());
        return true;
    case Command::Exit:
        m_window.close();
        return true;
    case Command::PortLpt2:
    case Command::PortLpt1:
    case Command::PortLpt3:
        selectPort(MenuTree::entry(command)->choice.toInt());
        return true;
    case Command::Display1x8:
    case Command::Display1x10:
    case Command::Display1x16:
    case Command::Display1x20:
    case Command::Display1x40:
    case Command::Display2x10:
    case Command::Display2x16:
    case Command::Display2x20:
    case Command::Display2x40:
    case Command::Display4x16:
    case Command::Display4x20:
        selectDisplay(MenuTree::entry(command)->choice.value<PanelGeometry::DisplayType>());
        return true;
    case Command::RomA00:
    case Command::RomA02:
        selectRom(MenuTree::entry(command)->choice.value<CharacterRom::Variant>());
        return true;
    case Command::WiringEightBit:
    case Command::WiringFourBit:
    case Command::WiringBackpack:
        selectWiring(MenuTree::entry(command)->choice.value<ModuleWiring::Kind>());
        return true;
    case Command::Backlight:
        m_window.link().setBacklight(!m_window.link().backlight());
        return true;
    case Command::ShowCustomGraphics:
        showWindow(m_windows.custom.get());
        return true;
    case Command::OpenShiftControl:
        if (m_openShiftControl)
            m_openShiftControl();
        return true;
    case Command::BlinkOn:
        setDisplayControlBit(Instruction::BlinkOnBit, true);
        return true;
    case Command::BlinkOff:
        setDisplayControlBit(Instruction::BlinkOnBit, false);
        return true;
    case Command::CursorOn:
        setDisplayControlBit(Instruction::CursorOnBit, true);
        return true;
    case Command::CursorOff:
        setDisplayControlBit(Instruction::CursorOnBit, false);
        return true;
    case Command::DisplayOn:
        setDisplayControlBit(Instruction::DisplayOnBit, true);
        return true;
    case Command::DisplayOff:
        setDisplayControlBit(Instruction::DisplayOnBit, false);
        return true;
    case Command::InitDisplay:
        press("init_display");
        return true;
    case Command::ClearDisplay:
        press("clear");
        return true;
    case Command::CursorHome:
        press("home");
        return true;
    case Command::WriteData:
        press("data");
        return true;
    case Command::WriteInstruction:
        press("instruction");
        return true;
    case Command::SetCgramAddress:
        return setAddress(Memory::Cgram);
    case Command::SetDdramAddress:
        return setAddress(Memory::Ddram);
    case Command::ShowHelp:
        showWindow(m_windows.help.get());
        return true;
    case Command::ShowAbout:
        showWindow(m_windows.about.get());
        return true;
    }
    return true;
}

void MenuDispatch::showWindow(SecondaryWindow *window)
{
    if (!window)
        return;
    // The simulated module's window goes beside the main one the first time.
    if (auto *lcd = qobject_cast<VirtualLcdWindow *>(window); lcd && !lcd->isVisible())
        showBeside(lcd, &m_window);
    window->showAndRaise();
}

void MenuDispatch::setDisplayControlBit(std::uint8_t bit, bool on)
{
    // One bit each: the cursor keeps its blink, the display its cursor.
    m_window.link().setDisplayControlBit(bit, on);
}

void MenuDispatch::press(const char *button)
{
    // A click, so that whatever a user's click runs, this runs.
    m_window.findChild<QAbstractButton *>(QLatin1String(button))->click();
}

bool MenuDispatch::setAddress(Memory memory)
{
    // The field's text as it stands, applied or not.
    const QString text = m_window.monitor()->field(MonitorGroup::dataDecimalField)->text();
    const std::optional<qint32> number = NumberText::strictDecimal(text);
    // An address past the memory would wrap into another instruction.
    const bool cgram = memory == Memory::Cgram;
    const int last = cgram ? Instruction::CgramAddressMask : Instruction::DdramAddressMask;
    if (!number || *number < 0 || *number > last) {
        m_window.userInteraction().showError(
            &m_window, tr("Set %1 Address: '%2' is not an address: 0 to %3")
                           .arg(cgram ? QStringLiteral("CGRAM") : QStringLiteral("DDRAM"))
                           .arg(text.trimmed())
                           .arg(last));
        return false;
    }
    m_window.link().WriteInstruction(cgram ? Instruction::setCgramAddress(*number)
                                           : Instruction::setDdramAddress(*number));
    return true;
}

void MenuDispatch::selectPort(int base)
{
    m_window.link().SetPortBase(base);
}

void MenuDispatch::selectDisplay(PanelGeometry::DisplayType type)
{
    m_window.link().selectDisplayType(type);
}

void MenuDispatch::selectRom(CharacterRom::Variant rom)
{
    m_window.link().selectRom(rom);
}

void MenuDispatch::selectWiring(ModuleWiring::Kind kind)
{
    // The backpack's address and map stay as the command line gave them.
    ModuleWiring wiring = m_window.link().wiring();
    wiring.kind = kind;
    m_window.link().selectWiring(wiring);
    // The module was spoken to another way until now.
    press("init_display");
}

bool MenuDispatch::load()
{
    return m_window.textGroup()->Load() != TextGroup::LoadResult::Failed;
}
