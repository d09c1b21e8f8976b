#pragma once

#include <QMenuBar>

class QAction;
class SideBarMenu;

// The main window's menu bar, built from MenuTree. Every choice ends in one
// signal with the plain caption of the entry; a heading reports its own
// caption as its list opens.
class MainMenu : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenu(QWidget *parent = nullptr);

    static QFont menuFont();

    // The entry with that caption, or null.
    QAction *entry(const QString &caption) const;
    // The list under the heading with that caption, or null.
    SideBarMenu *list(const QString &heading) const;
    // Ticks the entry in a list that shows its current choice.
    void markChoice(const QString &caption);

    // Drops the shortcut of every button in window whose underlined letter is
    // also a heading's, so that Alt and that letter always open the menu.
    // The buttons keep their underline.
    void yieldAccessLetters(QWidget *window) const;

    // Where the line between two headings goes in the gap kept for it.
    static QLine separatorLine(const QRect &gap);

signals:
    void itemSelected(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addHeading(int index);
    void addBarSeparator();

    QList<SideBarMenu *> m_lists;
    QAction *m_barSeparator = nullptr;
};
