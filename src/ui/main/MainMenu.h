#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "ui/main/MenuTree.h"

#include <QMenuBar>

#include <functional>
#include <map>

class LcdLink;
class QAction;
class QActionGroup;
class SideBarMenu;

// The main window's menu bar, built from MenuTree: one QAction per command,
// the ports, the display types and the character ROMs each an exclusive
// group whose data is what the entry chooses. A chosen entry runs its command
// through the runner, then reports its caption; a heading reports its own
// caption as its list opens.
class MainMenu : public QMenuBar {
    Q_OBJECT

public:
    // Runs a command; false when it failed and has told the user why, which
    // leaves the choice unreported.
    using Runner = std::function<bool(MenuTree::Command)>;

    explicit MainMenu(QWidget *parent = nullptr);

    static QFont menuFont();

    void setRunner(Runner run) { m_run = std::move(run); }
    // The marks of the port, the display type and the ROM follow the link
    // from now on.
    void follow(const LcdLink &link);

    QAction *action(MenuTree::Command command) const;
    // The entry with that caption, or null.
    QAction *entry(const QString &caption) const;
    // The list under the heading with that caption, or null.
    SideBarMenu *list(const QString &heading) const;
    QActionGroup *ports() const { return m_ports; }
    QActionGroup *displayTypes() const { return m_displayTypes; }
    QActionGroup *roms() const { return m_roms; }
    QActionGroup *wirings() const { return m_wirings; }

    // Ticks the entry of that choice; a value that no entry offers leaves the
    // marks as they are.
    void markPort(int base);
    void markDisplayType(PanelGeometry::DisplayType type);
    void markRom(CharacterRom::Variant rom);

    // Drops the shortcut of every button in window whose underlined letter is
    // also a heading's, so that Alt and that letter always open the menu.
    // The buttons keep their underline.
    void yieldAccessLetters(QWidget *window) const;

    // Where the line between two headings goes in the gap kept for it.
    static QLine separatorLine(const QRect &gap);

signals:
    void commandChosen(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addHeading(const MenuTree::Heading &heading);
    // A submenu among them gets a list of its own, its choices a group.
    void addEntries(QMenu *list, const std::vector<MenuTree::Entry> &entries, bool marksChoice);
    // Where the group of entries that choose that kind of value is kept.
    QActionGroup *&choiceGroup(const QVariant &choice);
    void addBarSeparator();
    void choose(MenuTree::Command command, const QString &caption);

    Runner m_run;
    QList<SideBarMenu *> m_lists;
    std::map<MenuTree::Command, QAction *> m_actions;
    QActionGroup *m_ports = nullptr;
    QActionGroup *m_displayTypes = nullptr;
    QActionGroup *m_roms = nullptr;
    QActionGroup *m_wirings = nullptr;
    QAction *m_barSeparator = nullptr;
};
