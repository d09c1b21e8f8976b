#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "ui/widgets/SecondaryWindow.h"

#include <QTimer>

class ChangeNotice;
class ControllerStateView;
class Hd44780;
class LcdPanel;
class ModuleChoices;

// The simulated module as the user sees it: the panel, the controller's
// state in words and the module's choices. It is told the display type
// (the link's displayTypeChanged), having no choice of its own. It refreshes on the link's change
// notice and repaints only what moved; a short timer runs only while the cursor blinks, so that
// while nothing changes nothing runs and nothing is painted.
class VirtualLcdWindow : public SecondaryWindow {
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 20;

    VirtualLcdWindow(Hd44780 &controller, PanelGeometry::DisplayType type,
                     QWidget *parent = nullptr);

    LcdPanel *panel() const { return m_panel; }
    // One look at the controller, as a notice does.
    void refresh();
    // The module's geometry, shown at once.
    void setDisplayType(PanelGeometry::DisplayType type);
    // Refreshes whenever notice says that the module may have changed.
    void followChanges(const ChangeNotice &notice);

private:
    void chooseOscillator(int khz);
    void chooseRom(CharacterRom::Variant rom);

    Hd44780 &m_controller;
    LcdPanel *m_panel = nullptr;
    ControllerStateView *m_state = nullptr;
    ModuleChoices *m_choices = nullptr;
    // The blink's timer.
    QTimer m_refreshTimer;
};

// Shows window beside mainWindow, on the same screen where there is room.
void showBeside(QWidget *window, const QWidget *mainWindow);
