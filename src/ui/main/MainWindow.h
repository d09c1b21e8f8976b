#pragma once

#include "lcd/LinkActivity.h"
#include "lcd/MessageWait.h"
#include "sim/PanelGeometry.h"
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

    // The start-up sequence, run once after construction: prepareStart(),
    // then initializeAtStart().
    void FormCreate();
    // The state, the panels and the marks of the start, before the window
    // is first shown.
    void prepareStart();
    // The start-up initialisation of the LCD, once the window shows; only
    // the first call initialises.
    void initializeAtStart();
    // The module's type: its geometry, the controller's cursor at row 1,
    // column 0, the panel and the menu's mark.
    void selectDisplayType(PanelGeometry::DisplayType type);
    // The same without writing: for the start, which initialises the
    // module afterwards.
    void startWithDisplayType(PanelGeometry::DisplayType type);

    LcdLink &link() const { return m_link; }
    TextSender &sender() const { return *m_sender; }
    StatusPanels *statusPanels() const { return m_status; }
    DelayPanel *delayPanel() const { return m_delay; }
    MonitorGroup *monitor() const { return m_monitor; }
    InstructionPanel *instructions() const { return m_instructions; }
    TextGroup *textGroup() const { return m_text; }
    ShiftPanel *shiftPanel() const { return m_shift; }
    MainMenu *menu() const { return m_menu; }
    MenuDispatch *menuDispatch() const { return m_dispatch; }

    // The windows that the menu shows, once they exist.
    void setWindows(const ProgramWindows &windows);
    // Who the monitor, text and shift groups ask the user through.
    void setUserInteraction(UserInteraction &user);

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ritardoChange(int position);
    void followActivity(LinkActivity activity);
    void showDisplayType(PanelGeometry::DisplayType type);

    LcdLink &m_link;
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
    bool m_startedUp = false;
};
