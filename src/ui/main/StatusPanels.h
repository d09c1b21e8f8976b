#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "lcd/LinkActivity.h"

#include <QStatusBar>

#include <array>

class LcdLink;
class QLabel;
class TextSender;

// The main window's status bar: nine fixed-width panels addressed by index,
// each with its own meaning (display, port, row, column, state, last
// character, last command, delay, character ROM). Its setters own every text
// it shows; it follows the link and the sender by itself, and only the last
// command is told.
class StatusPanels : public QStatusBar {
    Q_OBJECT

public:
    enum Panel { Display, Port, Row, Column, State, Data, Function, Delay, Rom, PanelCount };
    enum class Activity { InitializingDisplay, SendingData, Ready };

    explicit StatusPanels(QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(Panel panel, const QString &text);

    // Subscribes once: the display type, the ROM, the port, the delay, the
    // cursor, the initialisations and sends, and each character sent. Shows
    // the link's port, delay, display type and ROM at once.
    void follow(const LcdLink &link, const TextSender &sender);

    void showDisplayType(PanelGeometry::DisplayType type);
    void showRom(CharacterRom::Variant rom);
    void showPort(int base);
    void showCursor(int row, int column);
    void showState(Activity activity);
    // A character just sent with the tracked cursor after it.
    // The character as the module shows it.
    void showCharacterSent(int row, int column, const QString &character);
    void showFunction(const QString &caption);
    void showDelay(float delayMs);
    // What the text box holds that the ROM lacks, said over the panels
    // until the next activity or until the text changes; empty clears it.
    void showTextNotice(const QString &notice);

private:
    void activityStarted(LinkActivity activity);
    void activityFinished(LinkActivity activity);

    std::array<QLabel *, PanelCount> m_panels{};
    const LcdLink *m_link = nullptr;
};
