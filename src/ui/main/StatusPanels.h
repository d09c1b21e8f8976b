#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

// The main window's status bar: eight fixed-width panels addressed by index,
// each with its own meaning (display, port, row, column, state, last
// character, last command, delay).
class StatusPanels : public QStatusBar {
    Q_OBJECT

public:
    enum Panel { Display, Port, Row, Column, State, Data, Function, Delay, PanelCount };

    explicit StatusPanels(QWidget *parent = nullptr);

    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;

private:
    std::array<QLabel *, PanelCount> m_panels{};
};
