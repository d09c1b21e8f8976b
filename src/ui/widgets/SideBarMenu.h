#pragma once

#include <QMenu>

// A drop-down list with a dark strip down its left side, on which a text runs
// vertically downwards in white bold serif letters. The list is never shorter
// than the text.
class SideBarMenu : public QMenu {
    Q_OBJECT

public:
    SideBarMenu(const QString &title, const QString &sideBarText, QWidget *parent = nullptr);

    QString sideBarText() const { return m_sideBarText; }

    static QFont sideBarFont();
    // The strip's width for a font: one line of text with a margin each side.
    static int barWidth(const QFont &font);
    // The strip inside a list of that size.
    static QRect barRect(const QSize &menuSize, int barWidth);
    // How tall the list must be for the whole text, margins included.
    static int textHeight(const QString &text, const QFont &font);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_sideBarText;
};
