#include "ui/main/MainMenu.h"

#include "lcd/LcdLink.h"
#include "ui/widgets/SideBarMenu.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QPainter>

MainMenu::MainMenu(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("IAeverMainMenuSe1"));
    setAccessibleName(tr("Main menu"));
    setAccessibleDescription(tr("The program's commands"));
    setFont(menuFont());
    // Within the window, whatever the desktop's habit of a global menu bar.
    setNativeMenuBar(false);
    for (const MenuTree::Heading &heading : MenuTree::headings()) {
        if (heading.isSeparator())
            addBarSeparator();
        else
            addHeading(heading);
    }
}

QFont MainMenu::menuFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(11);
    return font;
}

void MainMenu::addHeading(const MenuTree::Heading &heading)
{
    auto *list = new SideBarMenu(MenuTree::accessText(heading.caption, heading.accessLetter),
                                 heading.sideBar, this);
    list->setObjectName(heading.caption);
    list->setFont(menuFont());
    addEntries(list, heading.entries, heading.marksChoice);
    const QString caption = heading.caption;
    connect(list, &QMenu::aboutToShow, this, [this, caption] { emit commandChosen(caption); });
    addMenu(list);
    m_lists << list;
}

void MainMenu::addEntries(QMenu *list, const std::vector<MenuTree::Entry> &entries,
                          bool marksChoice)
{
    QActionGroup *choices = nullptr;
    for (const MenuTree::Entry &entry : entries) {
        if (entry.isSubmenu()) {
            QMenu *submenu = list->addMenu(MenuTree::accessText(entry.caption));
            submenu->setObjectName(entry.caption);
            submenu->setFont(menuFont());
            addEntries(submenu, entry.entries, !entry.entries.front().choice.isNull());
            continue;
        }
        if (entry.isSeparator()) {
            list->addSeparator();
            continue;
        }
        const MenuTree::Command command = *entry.command;
        QAction *action = list->addAction(MenuTree::accessText(entry.caption));
        action->setObjectName(QStringLiteral("action") + MenuTree::name(command));
        if (entry.toggles)
            action->setCheckable(true);
        if (marksChoice && !entry.choice.isNull()) {
            if (!choices)
                choices = choiceGroup(entry.choice) = new QActionGroup(list);
            action->setCheckable(true);
            action->setData(entry.choice);
            choices->addAction(action);
        }
        connect(action, &QAction::triggered, this,
                [this, command, caption = entry.caption] { choose(command, caption); });
        m_actions[command] = action;
    }
}

QActionGroup *&MainMenu::choiceGroup(const QVariant &choice)
{
    // A base is an int, a ROM its variant; anything else is a display type.
    if (choice.metaType() == QMetaType::fromType<int>())
        return m_ports;
    if (choice.metaType() == QMetaType::fromType<CharacterRom::Variant>())
        return m_roms;
    if (choice.metaType() == QMetaType::fromType<ModuleWiring::Kind>())
        return m_wirings;
    return m_displayTypes;
}

void MainMenu::choose(MenuTree::Command command, const QString &caption)
{
    if (m_run && !m_run(command))
        return;
    emit commandChosen(caption);
}

namespace {

// Checks the action of a group whose choice is value; the group is
// exclusive, so the others lose their mark.
template <typename T> void markChoice(QActionGroup *group, const T &value)
{
    for (QAction *action : group->actions()) {
        if (action->data().value<T>() == value)
            action->setChecked(true);
    }
}

} // namespace

void MainMenu::follow(const LcdLink &link)
{
    markPort(link.PortBase());
    markDisplayType(link.display().type());
    markRom(link.rom());
    connect(&link, &LcdLink::portBaseChanged, this, &MainMenu::markPort);
    connect(&link, &LcdLink::displayTypeChanged, this, &MainMenu::markDisplayType);
    connect(&link, &LcdLink::romChanged, this, &MainMenu::markRom);
    // Only the wirings the port can carry; the backlight only on a backpack.
    for (QAction *wiring : m_wirings->actions())
        wiring->setVisible(link.carries(wiring->data().value<ModuleWiring::Kind>()));
    auto markWiring = [this](const ModuleWiring &wiring) {
        markChoice(m_wirings, wiring.kind);
        action(MenuTree::Command::Backlight)
            ->setVisible(wiring.kind == ModuleWiring::Kind::Backpack);
    };
    markWiring(link.wiring());
    connect(&link, &LcdLink::wiringChanged, this, markWiring);
    QAction *backlight = action(MenuTree::Command::Backlight);
    backlight->setChecked(link.backlight());
    connect(&link, &LcdLink::backlightChanged, backlight, &QAction::setChecked);
}

void MainMenu::addBarSeparator()
{
    // A bar's own separator would push the later headings to the far right
    // under some styles. A blank action, disabled so that it can be neither
    // chosen nor reached, keeps the gap, and paintEvent draws the line in it.
    m_barSeparator = addAction(QStringLiteral("  "));
    m_barSeparator->setObjectName(QStringLiteral("separator"));
    m_barSeparator->setEnabled(false);
}

QLine MainMenu::separatorLine(const QRect &gap)
{
    const int x = gap.center().x();
    return {x, gap.top() + 3, x, gap.bottom() - 3};
}

void MainMenu::paintEvent(QPaintEvent *event)
{
    QMenuBar::paintEvent(event);
    if (!m_barSeparator)
        return;
    const QLine line = separatorLine(actionGeometry(m_barSeparator));
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(line);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(line.translated(1, 0));
}

QAction *MainMenu::action(MenuTree::Command command) const
{
    const auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

QAction *MainMenu::entry(const QString &caption) const
{
    const MenuTree::Entry *entry = MenuTree::entry(caption);
    return entry ? action(*entry->command) : nullptr;
}

SideBarMenu *MainMenu::list(const QString &heading) const
{
    for (SideBarMenu *list : m_lists) {
        if (list->objectName() == heading)
            return list;
    }
    return nullptr;
}

void MainMenu::markPort(int base)
{
    markChoice(m_ports, base);
}

void MainMenu::markDisplayType(PanelGeometry::DisplayType type)
{
    markChoice(m_displayTypes, type);
}

void MainMenu::markRom(CharacterRom::Variant rom)
{
    markChoice(m_roms, rom);
}

void MainMenu::yieldAccessLetters(QWidget *window) const
{
    QList<QKeySequence> taken;
    for (const MenuTree::Heading &heading : MenuTree::headings()) {
        if (!heading.isSeparator())
            taken << QKeySequence::mnemonic(
                MenuTree::accessText(heading.caption, heading.accessLetter));
    }
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (taken.contains(QKeySequence::mnemonic(button->text())))
            button->setShortcut({});
    }
}
