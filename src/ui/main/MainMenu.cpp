#include "ui/main/MainMenu.h"

#include "ui/main/MenuTree.h"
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
    const auto &headings = MenuTree::headings();
    for (int i = 0; i < int(headings.size()); ++i) {
        if (headings[std::size_t(i)].isSeparator())
            addBarSeparator();
        else
            addHeading(i);
    }
}

QFont MainMenu::menuFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(11);
    return font;
}

void MainMenu::addHeading(int index)
{
    const MenuTree::Heading &heading = MenuTree::headings()[std::size_t(index)];
    auto *list = new SideBarMenu(MenuTree::accessText(heading.caption, heading.accessLetter),
                                 heading.sideBar, this);
    list->setObjectName(heading.caption);
    list->setFont(menuFont());
    auto *choices = heading.marksChoice ? new QActionGroup(list) : nullptr;
    for (const QString &caption : heading.entries) {
        if (caption.isEmpty()) {
            list->addSeparator();
            continue;
        }
        QAction *action = list->addAction(MenuTree::accessText(caption));
        action->setObjectName(caption);
        if (choices) {
            action->setCheckable(true);
            choices->addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, caption] { emit itemSelected(caption); });
    }
    const QString caption = heading.caption;
    connect(list, &QMenu::aboutToShow, this, [this, caption] { emit itemSelected(caption); });
    addMenu(list);
    m_lists << list;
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

QAction *MainMenu::entry(const QString &caption) const
{
    for (SideBarMenu *list : m_lists) {
        if (auto *action = list->findChild<QAction *>(caption, Qt::FindDirectChildrenOnly))
            return action;
    }
    return nullptr;
}

SideBarMenu *MainMenu::list(const QString &heading) const
{
    for (SideBarMenu *list : m_lists) {
        if (list->objectName() == heading)
            return list;
    }
    return nullptr;
}

void MainMenu::markChoice(const QString &caption)
{
    if (QAction *action = entry(caption); action && action->isCheckable())
        action->setChecked(true);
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
