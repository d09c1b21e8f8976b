#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "ui/widgets/SecondaryWindow.h"

#include <QTimer>

class ChangeNotice;
class ControllerStateView;
class Hd44780;
class LcdLink;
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
    // The character ROM is the link's setting, not the window's: the choice
    // shows it as it stands and as it changes, and choosing selects it on
    // the link. The controller follows the link by itself (followLinkRom).
    void followRom(LcdLink &link);
    // Lit unless the module hangs on a backpack whose backlight is off.
    void followBacklight(const LcdLink &link);
    // Shows rom as chosen and draws the module again.
    void showRom(CharacterRom::Variant rom);

private:
    void chooseOscillator(int khz);

    Hd44780 &m_controller;
    LcdPanel *m_panel = nullptr;
    ControllerStateView *m_state = nullptr;
    ModuleChoices *m_choices = nullptr;
    // The blink's timer.
    QTimer m_refreshTimer;
};

// Shows window beside mainWindow, on the same screen where there is room.
void showBeside(QWidget *window, const QWidget *mainWindow);
