#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The main window's menu as data: the bar's headings in order, each with its
// access letter, the text written down the side of its list, and its entries
// top to bottom. A heading with an empty caption is a separator on the bar;
// an entry without a command is a separator line in its list, or a submenu
// when it has entries of its own.
namespace MenuTree {
Q_NAMESPACE

// What an entry does, named apart from the caption that people read, so a
// reworded caption changes nothing else. The ports are numbered as the
// program lists its bases (LPT1 at 378h), not in menu order.
enum class Command {
    LoadText,
    ShowStateMachine,
    ShowSchematic,
    ShowVirtualLcd,
    ShowBusTimeline,
    ShowDisplayServer,
    Exit,
    PortLpt2,
    PortLpt1,
    PortLpt3,
    Display1x8,
    Display1x10,
    Display1x16,
    Display1x20,
    Display1x40,
    Display2x10,
    Display2x16,
    Display2x20,
    Display2x40,
    Display4x16,
    Display4x20,
    RomA00,
    RomA02,
    WiringEightBit,
    WiringFourBit,
    WiringBackpack,
    Backlight,
    ShowCustomGraphics,
    OpenShiftControl,
    BlinkOn,
    BlinkOff,
    CursorOn,
    CursorOff,
    DisplayOn,
    DisplayOff,
    InitDisplay,
    ClearDisplay,
    CursorHome,
    WriteData,
    WriteInstruction,
    SetCgramAddress,
    SetDdramAddress,
    ShowHelp,
    ShowAbout,
};
Q_ENUM_NS(Command)

struct Entry {
    std::optional<Command> command;
    QString caption;
    // In a list that marks its choice: what the entry chooses, the port's
    // base (int), the display type (PanelGeometry::DisplayType), the
    // character ROM (CharacterRom::Variant) or the wiring
    // (ModuleWiring::Kind).
    QVariant choice;
    // It writes the port (or changes where it writes), so it waits while
    // something runs.
    bool writesPort = false;
    // A submenu's entries; one whose entries choose marks its choice.
    std::vector<Entry> entries = {};
    // Checked or not on its own, outside any list of choices.
    bool toggles = false;

    bool isSubmenu() const { return !entries.empty(); }
    bool isSeparator() const { return !command && !isSubmenu(); }
};

struct Heading {
    QString caption;
    QChar accessLetter;
    QString sideBar;
    std::vector<Entry> entries;
    // The list shows which of its entries is the current choice.
    bool marksChoice = false;

    bool isSeparator() const { return caption.isEmpty(); }
};

const std::vector<Heading> &headings();
// Every entry that runs a command, those of the submenus too, top to bottom.
const std::vector<const Entry *> &commandEntries();

// The entry of that command, or of that caption; null when there is none.
const Entry *entry(Command command);
const Entry *entry(const QString &caption);

// "InitDisplay": the command's name in the code, for object names.
QString name(Command command);

// The caption with "&" before its access letter, any "&" of its own doubled,
// as a menu shows it.
QString accessText(const QString &caption, QChar letter = {});

// "378h" for 0x378: the port list's entry for a base.
QString portCaption(int base);

} // namespace MenuTree
