#include "ui/main/MenuTree.h"

#include "hd44780/CharacterRom.h"
#include "hd44780/ModuleWiring.h"
#include "hd44780/PanelGeometry.h"

#include <QMetaEnum>

namespace {

using MenuTree::Command;
using MenuTree::Entry;

Entry command(Command command, const char *caption)
{
    return {command, QString::fromLatin1(caption), {}};
}

// An instruction for the LCD.
Entry writing(Command command, const char *caption)
{
    return {command, QString::fromLatin1(caption), {}, true};
}

Entry port(Command command, int base)
{
    return {command, MenuTree::portCaption(base), base, true};
}

Entry display(Command command, PanelGeometry::DisplayType type)
{
    return {command, QString::fromStdString(PanelGeometry::caption(type)),
            QVariant::fromValue(type), true};
}

// Only what the module's codes look like: nothing goes to the port.
Entry rom(Command command, CharacterRom::Variant variant, const char *caption)
{
    return {command, QString::fromLatin1(caption), QVariant::fromValue(variant)};
}

// What the module hangs on; choosing it initialises the module for it.
Entry wiring(Command command, ModuleWiring::Kind kind, const char *caption)
{
    return {command, QString::fromLatin1(caption), QVariant::fromValue(kind), true};
}

Entry toggle(Command command, const char *caption)
{
    return {command, QString::fromLatin1(caption), {}, true, {}, true};
}

Entry submenu(const char *caption, std::vector<Entry> entries)
{
    return {std::nullopt, QString::fromLatin1(caption), {}, false, std::move(entries)};
}

void collectCommands(const std::vector<Entry> &entries, std::vector<const Entry *> *found)
{
    for (const Entry &entry : entries) {
        if (entry.isSubmenu())
            collectCommands(entry.entries, found);
        else if (!entry.isSeparator())
            found->push_back(&entry);
    }
}

std::vector<MenuTree::Heading> buildHeadings()
{
    const Entry line;
    return {
        {"File",
         'F',
         "File",
         {command(Command::LoadText, "Load"), command(Command::ShowStateMachine, "State Machine"),
          command(Command::ShowSchematic, "Schematic"),
          command(Command::ShowVirtualLcd, "Virtual LCD"),
          command(Command::ShowBusTimeline, "Bus Timeline"),
          command(Command::ShowDisplayServer, "Display Server"), line,
          command(Command::Exit, "Exit")}},
        // In address order: 278h, 378h, 3BCh.
        {"Parallel Port Set Up",
         'P',
         "Port SetUp",
         {port(Command::PortLpt2, 0x278), port(Command::PortLpt1, 0x378),
          port(Command::PortLpt3, 0x3BC)},
         true},
        // In the order of PanelGeometry::DisplayTypes, then the module's ROM.
        {"Lcd Set Up",
         'L',
         "Display Selection",
         {display(Command::Display1x8, {1, 8}), display(Command::Display1x10, {1, 10}),
          display(Command::Display1x16, {1, 16}), display(Command::Display1x20, {1, 20}),
          display(Command::Display1x40, {1, 40}), display(Command::Display2x10, {2, 10}),
          display(Command::Display2x16, {2, 16}), display(Command::Display2x20, {2, 20}),
          display(Command::Display2x40, {2, 40}), display(Command::Display4x16, {4, 16}),
          display(Command::Display4x20, {4, 20}), line,
          submenu("Character ROM",
                  {rom(Command::RomA00, CharacterRom::Variant::A00, "A00 (Japanese)"),
                   rom(Command::RomA02, CharacterRom::Variant::A02, "A02 (European)")}),
          submenu("Wiring",
                  {wiring(Command::WiringEightBit, ModuleWiring::Kind::EightBit, "8-bit Parallel"),
                   wiring(Command::WiringFourBit, ModuleWiring::Kind::FourBit, "4-bit Parallel"),
                   wiring(Command::WiringBackpack, ModuleWiring::Kind::Backpack,
                          "I2C Backpack (PCF8574)"),
                   line, toggle(Command::Backlight, "Backlight")})},
         true},
        {"Instructions",
         'I',
         "Instructions",
         {command(Command::ShowCustomGraphics, "Custom Graphics"),
          command(Command::OpenShiftControl, "Shift Control"), line,
          writing(Command::BlinkOn, "Blinking ON"), writing(Command::BlinkOff, "Blinking OFF"),
          writing(Command::CursorOn, "Cursor ON"), writing(Command::CursorOff, "Cursor OFF"),
          writing(Command::DisplayOn, "Display ON"), writing(Command::DisplayOff, "Display OFF"),
          line, writing(Command::InitDisplay, "Initialize Display"),
          writing(Command::ClearDisplay, "Clear"), writing(Command::CursorHome, "Cursor Home"),
          line, writing(Command::WriteData, "Write Data"),
          writing(Command::WriteInstruction, "Write Instruction"),
          writing(Command::SetCgramAddress, "Set CGRAM Address"),
          writing(Command::SetDdramAddress, "Set DDRAM Address")}},
        {},
        {"Help",
         'H',
         "Help",
         {command(Command::ShowHelp, "Help Topic"), command(Command::ShowAbout, "About")}},
    };
}

} // namespace

const std::vector<MenuTree::Heading> &MenuTree::headings()
{
    static const std::vector<Heading> tree = buildHeadings();
    return tree;
}

const std::vector<const MenuTree::Entry *> &MenuTree::commandEntries()
{
    static const std::vector<const Entry *> entries = [] {
        std::vector<const Entry *> found;
        for (const Heading &heading : headings())
            collectCommands(heading.entries, &found);
        return found;
    }();
    return entries;
}

const MenuTree::Entry *MenuTree::entry(Command command)
{
    for (const Entry *entry : commandEntries()) {
        if (entry->command == command)
            return entry;
    }
    return nullptr;
}

const MenuTree::Entry *MenuTree::entry(const QString &caption)
{
    for (const Entry *entry : commandEntries()) {
        if (entry->caption == caption)
            return entry;
    }
    return nullptr;
}

QString MenuTree::name(Command command)
{
    return QString::fromLatin1(QMetaEnum::fromType<Command>().valueToKey(int(command)));
}

QString MenuTree::accessText(const QString &caption, QChar letter)
{
    QString text = caption;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (!letter.isNull()) {
        const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.insert(at, QLatin1Char('&'));
    }
    return text;
}

QString MenuTree::portCaption(int base)
{
    return QString::number(base, 16).toUpper() + QLatin1Char('h');
}
