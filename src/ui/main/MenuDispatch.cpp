#include "ui/main/MenuDispatch.h"

#include "lcd/LcdLink.h"
#include "platform/ParallelPort.h"
#include "sim/PanelGeometry.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MenuTree.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/monitor/NumberEdit.h"
#include "ui/monitor/NumberText.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/widgets/ErrorBox.h"

#include <QAbstractButton>

#include <algorithm>

MenuDispatch::MenuDispatch(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    m_commands = {
        {"Help Topic", show(&ProgramWindows::help)},
        {"About", show(&ProgramWindows::about)},
        {"State Machine", show(&ProgramWindows::stateMachine)},
        {"Load", [this] { return load(); }},
        {"Schematic", show(&ProgramWindows::connection)},
        {"Custom Graphics", show(&ProgramWindows::custom)},
        {"Shift Control",
         [this] {
             if (m_openShiftControl)
                 m_openShiftControl();
             return true;
         }},
        {"Blinking ON", instruction(0x0F)},
        {"Blinking OFF", instruction(0x0E)},
        {"Cursor ON", instruction(0x0E)},
        {"Cursor OFF", instruction(0x0C)},
        {"Display ON", instruction(0x0C)},
        {"Display OFF", instruction(0x08)},
        {"Initialize Display", press("init_display")},
        {"Clear", press("clear")},
        {"Cursor Home", press("home")},
        {"Write Data", press("data")},
        {"Write Instruction", press("instruction")},
        {"Set CGRAM Address", setAddress(LcdLink::SetCgramAddress)},
        {"Set DDRAM Address", setAddress(LcdLink::SetDdramAddress)},
    };
    auto bases = ParallelPort::Bases;
    std::sort(bases.begin(), bases.end());
    for (const int base : bases)
        m_commands.push_back({MenuTree::portCaption(base), selectPort(base)});
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes) {
        const QString caption = QString::fromStdString(PanelGeometry::caption(type));
        m_commands.push_back({caption, selectDisplay(caption)});
    }
    m_commands.push_back({"Virtual LCD", show(&ProgramWindows::virtualLcd)});
    m_commands.push_back({"Bus Timeline", show(&ProgramWindows::busTimeline)});
    m_commands.push_back({"Exit", [this] {
                              m_window.close();
                              return true;
                          }});
}

void MenuDispatch::setWindows(const ProgramWindows &windows)
{
    m_windows = windows;
    // Without the simulated module there is nothing to show.
    m_window.menu()->entry(QStringLiteral("Virtual LCD"))->setEnabled(windows.virtualLcd);
    m_window.menu()->entry(QStringLiteral("Bus Timeline"))->setEnabled(windows.busTimeline);
}

void MenuDispatch::IAeverMainMenuSe1SelectItem(const QString &caption)
{
    for (const Command &command : m_commands) {
        if (command.caption == caption && !command.run())
            return;
    }
    m_window.statusPanels()->showFunction(caption);
}

template <typename W> MenuDispatch::Action MenuDispatch::show(W *ProgramWindows::*window)
{
    return [this, window] {
        showWindow(m_windows.*window);
        return true;
    };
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

MenuDispatch::Action MenuDispatch::instruction(std::uint8_t byte)
{
    return [this, byte] {
        m_window.link().WriteInstruction(byte);
        return true;
    };
}

MenuDispatch::Action MenuDispatch::press(const char *button)
{
    const QString name = QLatin1String(button);
    return [this, name] {
        // A click, so that whatever a user's click runs, this runs.
        m_window.findChild<QAbstractButton *>(name)->click();
        return true;
    };
}

MenuDispatch::Action MenuDispatch::setAddress(std::uint8_t command)
{
    return [this, command] {
        // The field's text as it stands, applied or not.
        const QString text = m_window.monitor()->field(MonitorGroup::dec378)->text();
        const std::optional<qint32> number = NumberText::strictDecimal(text);
        if (!number) {
            showErrorBox(&m_window, NumberText::conversionError(text));
            return false;
        }
        // Out-of-range addresses wrap into other instructions, as the bus
        // only carries the low byte.
        m_window.link().WriteInstruction(std::uint8_t(std::uint32_t(*number) + command));
        return true;
    };
}

MenuDispatch::Action MenuDispatch::selectPort(int base)
{
    return [this, base] {
        m_window.link().SetPortBase(base);
        m_window.statusPanels()->showPort(base);
        m_window.menu()->markChoice(MenuTree::portCaption(base));
        return true;
    };
}

MenuDispatch::Action MenuDispatch::selectDisplay(const QString &caption)
{
    return [this, caption] {
        m_window.link().display().SelectDisplayType(caption);
        // The virtual LCD follows the type; no write tells it.
        m_window.link().changes().notify();
        // The lcd layer cannot reach the status bar.
        m_window.statusPanels()->showDisplayType(caption);
        m_window.menu()->markChoice(caption);
        return true;
    };
}

bool MenuDispatch::load()
{
    return m_window.textGroup()->Load() != TextGroup::LoadResult::Failed;
}
