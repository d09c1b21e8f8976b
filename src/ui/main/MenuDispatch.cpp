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
#include <QAction>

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
        {"Blinking ON", displayControl(LcdLink::BlinkOnBit, true), true},
        {"Blinking OFF", displayControl(LcdLink::BlinkOnBit, false), true},
        {"Cursor ON", displayControl(LcdLink::CursorOnBit, true), true},
        {"Cursor OFF", displayControl(LcdLink::CursorOnBit, false), true},
        {"Display ON", displayControl(LcdLink::DisplayOnBit, true), true},
        {"Display OFF", displayControl(LcdLink::DisplayOnBit, false), true},
        {"Initialize Display", press("init_display"), true},
        {"Clear", press("clear"), true},
        {"Cursor Home", press("home"), true},
        {"Write Data", press("data"), true},
        {"Write Instruction", press("instruction"), true},
        {"Set CGRAM Address", setAddress(LcdLink::SetCgramAddress), true},
        {"Set DDRAM Address", setAddress(LcdLink::SetDdramAddress), true},
    };
    auto bases = ParallelPort::Bases;
    std::sort(bases.begin(), bases.end());
    for (const int base : bases)
        m_commands.push_back({MenuTree::portCaption(base), selectPort(base), true});
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes) {
        const QString caption = QString::fromStdString(PanelGeometry::caption(type));
        m_commands.push_back({caption, selectDisplay(caption), true});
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

void MenuDispatch::setWritable(bool writable)
{
    for (const Command &command : m_commands) {
        if (!command.writesPort)
            continue;
        if (QAction *entry = m_window.menu()->entry(command.caption))
            entry->setEnabled(writable);
    }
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

MenuDispatch::Action MenuDispatch::displayControl(std::uint8_t bit, bool on)
{
    // One bit each: the cursor keeps its blink, the display its cursor.
    return [this, bit, on] {
        m_window.link().setDisplayControlBit(bit, on);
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
        const QString text = m_window.monitor()->field(MonitorGroup::dataDecimalField)->text();
        const std::optional<qint32> number = NumberText::strictDecimal(text);
        // An address past the memory would wrap into another instruction.
        const bool cgram = command == LcdLink::SetCgramAddress;
        const int last = cgram ? 63 : 127;
        if (!number || *number < 0 || *number > last) {
            showErrorBox(&m_window,
                         tr("Set %1 Address: '%2' is not an address: 0 to %3")
                             .arg(cgram ? QStringLiteral("CGRAM") : QStringLiteral("DDRAM"))
                             .arg(text.trimmed())
                             .arg(last));
            return false;
        }
        m_window.link().WriteInstruction(std::uint8_t(*number + command));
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
        m_window.selectDisplayType(*PanelGeometry::displayTypeFromCaption(caption.toStdString()));
        return true;
    };
}

bool MenuDispatch::load()
{
    return m_window.textGroup()->Load() != TextGroup::LoadResult::Failed;
}
