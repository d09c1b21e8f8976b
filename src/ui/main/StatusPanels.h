#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

// The main window's status bar: eight fixed-width panels addressed by index,
// each with its own meaning (display, port, row, column, state, last
// character, last command, delay). Its setters own every text it shows.
class StatusPanels : public QStatusBar {
    Q_OBJECT

public:
    enum Panel { Display, Port, Row, Column, State, Data, Function, Delay, PanelCount };
    enum class Activity { InitializingDisplay, SendingData, Ready };

    explicit StatusPanels(QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(Panel panel, const QString &text);

    void showDisplayType(const QString &caption);
    void showPort(int base);
    void showCursor(int row, int column);
    void showState(Activity activity);
    // A character just sent with the tracked cursor after it.
    void showCharacterSent(int row, int column, char byte);
    void showFunction(const QString &caption);
    void showDelay(float delayMs);

private:
    std::array<QLabel *, PanelCount> m_panels{};
};
