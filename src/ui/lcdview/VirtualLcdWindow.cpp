/*
 * Joins the panel, the state view and the choices around one controller. Changes of display type,
 * oscillator and ROM, as well as change notices and timer ticks, end in refresh(), which updates
 * both views and then decides whether the timer should run. The follow methods tie the window to a
 * link or a notice after construction; until they are called it shows the controller alone. The
 * backlight goes straight to the panel.
 */
#include "ui/lcdview/VirtualLcdWindow.h"

#include "lcd/ChangeNotice.h"
#include "lcd/LcdLink.h"
#include "sim/Hd44780.h"
#include "ui/lcdview/ControllerStateView.h"
#include "ui/lcdview/LcdPanel.h"
#include "ui/lcdview/ModuleChoices.h"
#include "ui/lcdview/WindowPlacement.h"
#include "ui/widgets/FocusMarker.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QSize DesignSize(800, 300);

} // namespace

VirtualLcdWindow::VirtualLcdWindow(Hd44780 &controller, PanelGeometry::DisplayType type,
                                   QWidget *parent)
    : SecondaryWindow("VirtualLcd", QStringLiteral("Virtual LCD"), DesignSize, parent)
    , m_controller(controller)
{
    m_panel = new LcdPanel(controller, this);
    // The panel takes the focus, for a screen reader to read its rows.
    FocusMarker::follow(m_panel);
    m_state = new ControllerStateView(controller, this);
    m_choices = new ModuleChoices(this);
    m_choices->setOscillatorKhz(controller.oscillatorKhz());

    auto *side = new QVBoxLayout;
    side->addWidget(m_state, 1);
    side->addWidget(m_choices);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(side);
    // The design size is too narrow for the dots of a 40-column module.
    resize(size().expandedTo(sizeHint()));

    connect(m_choices, &ModuleChoices::oscillatorChosen, this, &VirtualLcdWindow::chooseOscillator);
    connect(m_choices, &ModuleChoices::moduleColourChosen, m_panel, &LcdPanel::setModuleColour);
    connect(&m_refreshTimer, &QTimer::timeout, this, &VirtualLcdWindow::refresh);
    // The parent lets findChild reach the timer by its name. As a member it is destroyed before
    // the QObject base deletes its children, and it leaves the parent's list then, so it is not
    // deleted twice.
    m_refreshTimer.setParent(this);
    m_refreshTimer.setObjectName(QStringLiteral("blinkTimer"));
    m_refreshTimer.setInterval(RefreshIntervalMs);
    // Comes last because it calls refresh(), which uses both views and may start the timer, whose
    // interval must be set by then.
    setDisplayType(type);
}

void VirtualLcdWindow::setDisplayType(PanelGeometry::DisplayType type)
{
    m_panel->setDisplayType(type);
    refresh();
}

// A running timer is left alone, since start() would begin its interval again: notices arriving
// less than 20 ms apart would keep putting off the tick.
void VirtualLcdWindow::refresh()
{
    m_panel->refresh();
    m_state->refresh();
    // The blink is the one thing that changes by itself.
    if (!m_controller.displayOn() || !m_controller.blinkOn())
        m_refreshTimer.stop();
    else if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void VirtualLcdWindow::followChanges(const ChangeNotice &notice)
{
    connect(&notice, &ChangeNotice::changed, this, &VirtualLcdWindow::refresh);
}

void VirtualLcdWindow::chooseOscillator(int khz)
{
    m_controller.setOscillatorKhz(khz);
    refresh();
}

void VirtualLcdWindow::followRom(LcdLink &link)
{
    // The signal tells of later changes, so the present ROM has to be shown by hand first. A pick
    // goes to the link, and romChanged brings the result back to showRom(); setting the box there
    // emits no romChosen, which keeps this from circling.
    showRom(link.rom());
    connect(&link, &LcdLink::romChanged, this, &VirtualLcdWindow::showRom);
    connect(m_choices, &ModuleChoices::romChosen, &link, &LcdLink::selectRom);
}

void VirtualLcdWindow::followBacklight(const LcdLink &link)
{
    // The answer depends on both the wiring and the backlight, so both signals run the same check.
    // The captured link is also the sender, so the connections end with it and the reference is
    // not used afterwards.
    auto show = [this, &link] {
        m_panel->setBacklight(link.wiring().kind != ModuleWiring::Kind::Backpack ||
                              link.backlight());
    };
    show();
    connect(&link, &LcdLink::backlightChanged, this, show);
    connect(&link, &LcdLink::wiringChanged, this, show);
}

void VirtualLcdWindow::showRom(CharacterRom::Variant rom)
{
    m_choices->setRom(rom);
    refresh();
}

void showBeside(QWidget *window, const QWidget *mainWindow)
{
    const QScreen *screen = mainWindow->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (available.isValid()) {
        // Shrinks before placing, because the placement is worked out from the final size.
        window->resize(window->size().boundedTo(available.size()));
        window->move(placeBeside(mainWindow->frameGeometry(), window->size(), available));
    }
    window->show();
}
