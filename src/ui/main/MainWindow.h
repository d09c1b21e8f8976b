#pragma once

#include "hd44780/PanelGeometry.h"
#include "lcd/LinkActivity.h"
#include "lcd/MessageWait.h"
#include "lcd/StartChoices.h"
#include "ui/widgets/DesignSize.h"
#include "ui/widgets/FocusKeeper.h"

#include <QWidget>

class DelayPanel;
class InstructionPanel;
class KeyboardGroup;
class LcdLink;
class MainMenu;
class MenuDispatch;
class MonitorGroup;
class ShiftPanel;
class StatusPanels;
class TextGroup;
class TextSender;
class UserInteraction;
struct ProgramWindows;

// The main window: the port monitor, the instruction and text groups, the
// on-screen keyboard, the shift control, the delay control and the status bar,
// placed where the design puts them.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The client area that the design's places are measured in.
    static constexpr QSize DesignClientSize = clientSizeFor({598, 421});

    explicit MainWindow(LcdLink &link, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence with the program's own choices, run once after
    // construction: startUp(), then initializeAtStart().
    void startWithDefaults();
    // The link's start with these choices and the monitor's first look,
    // before the window is first shown; the panels, the delay bar and the
    // menu follow the link.
    void startUp(const StartChoices &choices);
    // The start-up initialisation of the LCD, once the window shows; only
    // the first call initialises.
    void initializeAtStart();

    LcdLink &link() const { return m_link; }
    TextSender &sender() const { return *m_sender; }
    StatusPanels *statusPanels() const { return m_status; }
    DelayPanel *delayPanel() const { return m_delay; }
    MonitorGroup *monitor() const { return m_monitor; }
    InstructionPanel *instructions() const { return m_instructions; }
    TextGroup *textGroup() const { return m_text; }
    ShiftPanel *shiftPanel() const { return m_shift; }
    KeyboardGroup *keyboard() const { return m_keyboard; }
    MainMenu *menu() const { return m_menu; }
    MenuDispatch *menuDispatch() const { return m_dispatch; }

    // The windows that the menu shows, once they exist.
    void setWindows(const ProgramWindows &windows);
    // Who the monitor, text and shift groups ask the user through.
    void setUserInteraction(UserInteraction &user);
    UserInteraction &userInteraction() const { return *m_user; }

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void delayBarMoved(int position);
    void followActivity(LinkActivity activity);
    // Everything in this window that shows the link's state subscribes here.
    void followLink();

    LcdLink &m_link;
    UserInteraction *m_user;
    TextSender *m_sender;
    StatusPanels *m_status;
    DelayPanel *m_delay;
    MonitorGroup *m_monitor = nullptr;
    InstructionPanel *m_instructions = nullptr;
    KeyboardGroup *m_keyboard = nullptr;
    TextGroup *m_text = nullptr;
    ShiftPanel *m_shift = nullptr;
    MainMenu *m_menu = nullptr;
    MenuDispatch *m_dispatch = nullptr;
    MessageWait m_ritar;
    FocusKeeper m_focus;
};
