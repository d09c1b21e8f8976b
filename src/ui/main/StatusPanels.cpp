#include "ui/main/StatusPanels.h"

#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "panel/LcdCharacters.h"
#include "ui/main/DelayPanel.h"

#include <QLabel>

namespace {

struct PanelDesign {
    const char *text;
    int width;
};

// Each as wide as the widest text it shows, so that the nine panels and the
// status bar's own gaps between them fit the window's width.
constexpr PanelDesign Designs[StatusPanels::PanelCount] = {
    {"Display:", 67},
    {"LPT:", 54},
    {"Row:", 42},
    {"Column:", 58},
    {"Ready", 92},
    {"Data:", 31},
    {"Function Selected", 108},
    {"Delay:", 35},
    {"ROM:", 53},
};

// Left to right: the module's display type and ROM side by side.
constexpr StatusPanels::Panel Order[StatusPanels::PanelCount] = {
    StatusPanels::Display, StatusPanels::Rom,      StatusPanels::Port,
    StatusPanels::Row,     StatusPanels::Column,   StatusPanels::State,
    StatusPanels::Data,    StatusPanels::Function, StatusPanels::Delay,
};

QString romName(CharacterRom::Variant rom)
{
    switch (rom) {
    case CharacterRom::Variant::A00:
        return QStringLiteral("A00");
    case CharacterRom::Variant::A02:
        return QStringLiteral("A02");
    }
    return {};
}

} // namespace

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setToolTip(QStringLiteral("Show the Display selected,Parallel Port,Current LCD row and "
                              "columns,program status and the last character sent"));
    for (const Panel panel : Order) {
        auto *label = new QLabel(QString::fromLatin1(Designs[panel].text), this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        label->setFixedWidth(Designs[panel].width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        addWidget(label);
        m_panels[std::size_t(panel)] = label;
    }
    QLabel *rom = m_panels[Rom];
    rom->setAccessibleName(tr("Character ROM"));
    rom->setToolTip(tr("The module's character ROM (Lcd Set Up, Character ROM)"));
    QLabel *port = m_panels[Port];
    port->setAccessibleName(tr("Port"));
    port->setToolTip(tr("Where the bytes go, and the module's wiring (Lcd Set Up, Wiring)"));
}

QString StatusPanels::panelText(int index) const
{
    return m_panels.at(std::size_t(index))->text();
}

void StatusPanels::setPanelText(Panel panel, const QString &text)
{
    m_panels.at(std::size_t(panel))->setText(text);
}

void StatusPanels::follow(const LcdLink &link, const TextSender &sender)
{
    m_link = &link;
    connect(&link, &LcdLink::displayTypeChanged, this, &StatusPanels::showDisplayType);
    connect(&link, &LcdLink::romChanged, this, &StatusPanels::showRom);
    connect(&link, &LcdLink::portBaseChanged, this, &StatusPanels::showPort);
    connect(&link, &LcdLink::wiringChanged, this, [this, &link] { showPort(link.PortBase()); });
    connect(&link, &LcdLink::delayChanged, this, &StatusPanels::showDelay);
    connect(&link, &LcdLink::cursorChanged, this, &StatusPanels::showCursor);
    connect(&link, &LcdLink::activityStarted, this, &StatusPanels::activityStarted);
    connect(&link, &LcdLink::activityFinished, this, &StatusPanels::activityFinished);
    connect(&sender, &TextSender::characterWritten, this,
            [this, &link](int row, int column, std::uint8_t code) {
                // A text's character drawn into CGRAM is named as typed.
                const char32_t drawn =
                    code < CgramSlots::Count ? link.cgramSlots().at(code).character : 0;
                showCharacterSent(row, column,
                                  drawn ? QString::fromUcs4(&drawn, 1)
                                        : LcdCharacters::text(link.rom(), code));
            });
    showDisplayType(link.display().type());
    showRom(link.rom());
    showPort(link.PortBase());
    showDelay(link.DelayMs());
}

void StatusPanels::showTextNotice(const QString &notice)
{
    if (notice.isEmpty())
        clearMessage();
    else
        showMessage(notice);
}

void StatusPanels::activityStarted(LinkActivity activity)
{
    // The panels have the word while the port is written; the text box
    // keeps its marks. The display server draws in the background, many
    // times a second, and leaves the user's message be.
    if (activity == LinkActivity::Serving)
        return;
    clearMessage();
    // A send says so with its first character.
    if (activity == LinkActivity::Initializing)
        showState(Activity::InitializingDisplay);
}

void StatusPanels::activityFinished(LinkActivity activity)
{
    // A send cut short by the program's ending leaves the state as it was.
    const bool ending = m_link && m_link->ending().raised();
    if (activity == LinkActivity::Initializing || (activity == LinkActivity::Sending && !ending))
        showState(Activity::Ready);
}

void StatusPanels::showDisplayType(PanelGeometry::DisplayType type)
{
    setPanelText(Display,
                 QStringLiteral("Display:") + QString::fromStdString(PanelGeometry::caption(type)));
}

void StatusPanels::showRom(CharacterRom::Variant rom)
{
    setPanelText(Rom, QStringLiteral("ROM:") + romName(rom));
    m_panels[Rom]->setAccessibleDescription(romName(rom));
}

void StatusPanels::showPort(int base)
{
    // Where the program's bytes go: the port's base, with the wiring when
    // it is not all eight lines, or the backpack's address.
    const ModuleWiring wiring = m_link ? m_link->wiring() : ModuleWiring();
    const auto hex = [](int value) { return QString::number(value, 16).toUpper() + u'h'; };
    QString text;
    switch (wiring.kind) {
    case ModuleWiring::Kind::EightBit:
        text = QStringLiteral("LPT:") + hex(base);
        break;
    case ModuleWiring::Kind::FourBit:
        text = QStringLiteral("4-bit:") + hex(base);
        break;
    case ModuleWiring::Kind::Backpack:
        text = QStringLiteral("I2C:") + hex(wiring.address);
        break;
    }
    setPanelText(Port, text);
    m_panels[Port]->setAccessibleDescription(QString::fromStdString(wiringCaption(wiring)) +
                                             QStringLiteral(" wiring"));
}

void StatusPanels::showCursor(int row, int column)
{
    setPanelText(Row, QStringLiteral("Row:%1").arg(row));
    setPanelText(Column, QStringLiteral("Column:%1").arg(column));
}

void StatusPanels::showState(Activity activity)
{
    switch (activity) {
    case Activity::InitializingDisplay:
        setPanelText(State, QStringLiteral("Initializing Display"));
        break;
    case Activity::SendingData:
        setPanelText(State, QStringLiteral("Sending Data"));
        break;
    case Activity::Ready:
        setPanelText(State, QStringLiteral("Ready"));
        break;
    }
}

void StatusPanels::showCharacterSent(int row, int column, const QString &character)
{
    showCursor(row, column);
    showState(Activity::SendingData);
    setPanelText(Data, character);
}

void StatusPanels::showFunction(const QString &caption)
{
    setPanelText(Function, caption);
}

void StatusPanels::showDelay(float delayMs)
{
    setPanelText(Delay, DelayPanel::delayText(delayMs));
    // At 0 nothing waits for the module, and what it misses is what the
    // user asked to see; the panel says so.
    QLabel *panel = m_panels[Delay];
    const bool none = int(delayMs) <= 0;
    panel->setToolTip(none ? tr("Step delay 0 ms: the module may miss bytes") : QString());
    panel->setAccessibleDescription(panel->toolTip());
    panel->setStyleSheet(none ? QStringLiteral("color: #b00000;") : QString());
}
