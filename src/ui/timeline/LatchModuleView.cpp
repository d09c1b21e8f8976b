/*
 * Keeps its own copy of a controller and draws it through an LcdPanel between a caption and a line
 * of state text. showModule() and showNothing() switch between the two conditions, and m_shown
 * records which one holds. Display type and character ROM are remembered here, so they can change
 * at any time and still apply to the next module shown.
 */
#include "ui/timeline/LatchModuleView.h"

#include "ui/lcdview/LcdPanel.h"

#include <QLabel>
#include <QVBoxLayout>

LatchModuleView::LatchModuleView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LatchModule"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("LatchModuleCaption"));
    m_caption->setWordWrap(true);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The panel is built on m_module and is handed no other later, so showModule() must assign
    // into this member and then ask for a redraw.
    m_panel = new LcdPanel(m_module, this);
    m_panel->setObjectName(QStringLiteral("LatchModulePanel"));
    m_panel->setAccessibleName(QStringLiteral("Module after the latch"));
    m_panel->setMinimumSize(m_panel->minimumSizeHint());
    // Still: a blink would say nothing of the moment chosen.
    m_panel->setClock([] { return std::uint64_t(0); });
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("LatchModuleState"));
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_state);
    // Comes last because it uses the caption, the panel and the state label.
    showNothing(QStringLiteral("Choose a latch in the decoded bus to see the module after it"));
}

QSize LatchModuleView::sizeHint() const
{
    // Small beside the lists; the panel scales its dots to what it gets.
    return {340, 160};
}

void LatchModuleView::showModule(const Hd44780 &module, const QString &caption)
{
    m_module = module;
    // The copy brought its own ROM along; the one chosen for this view is put back before anything
    // is drawn.
    m_module.setRom(m_rom);
    m_shown = true;
    m_caption->setText(caption);
    m_panel->setVisible(true);
    m_panel->redraw();
    showState();
}

void LatchModuleView::showNothing(const QString &reason)
{
    m_shown = false;
    m_caption->setText(reason);
    m_panel->setVisible(false);
    m_state->clear();
}

void LatchModuleView::setDisplayType(PanelGeometry::DisplayType type)
{
    m_type = type;
    m_panel->setDisplayType(type);
    // Row and column depend on the panel's shape, so the text is worked out again; with no module
    // shown it stays empty.
    showState();
}

void LatchModuleView::setRom(CharacterRom::Variant rom)
{
    m_rom = rom;
    m_module.setRom(rom);
    m_panel->refresh();
}

void LatchModuleView::showState()
{
    if (m_shown)
        m_state->setText(stateText(m_module, m_type));
}

QString LatchModuleView::caption() const
{
    return m_caption->text();
}

QString LatchModuleView::state() const
{
    return m_state->text();
}

QString LatchModuleView::stateText(const Hd44780 &module, PanelGeometry::DisplayType type)
{
    const int address = module.addressCounter();
    QString text =
        QStringLiteral("AC 0x%1 %2")
            .arg(address, 2, 16, QLatin1Char('0'))
            .arg(module.addressInCgram() ? QStringLiteral("CGRAM") : QStringLiteral("DDRAM"));
    // A CGRAM address names a row of a character pattern, not a cell, so no cursor position is
    // given for it.
    if (!module.addressInCgram()) {
        // Stands unless a visible cell has the address. Cells are looked up with the current
        // display shift, so shifting can move the cursor off the panel while the address stays the
        // same. Indices count from 0 and the text from 1: a match at row 1, column 5 reads "row 2,
        // column 6".
        QString cursor = QStringLiteral(", cursor off the panel");
        for (int row = 0; row < type.rows; ++row)
            for (int column = 0; column < type.columns; ++column)
                if (PanelGeometry::cellAddress(type, row, column, module.displayShift(),
                                               module.twoLines()) == address)
                    cursor =
                        QStringLiteral(", cursor row %1, column %2").arg(row + 1).arg(column + 1);
        text += cursor;
    }
    if (!module.displayOn())
        text += QStringLiteral(", display off");
    return text;
}
