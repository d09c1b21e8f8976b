#include "ui/lcdview/LcdPanel.h"

#include "panel/CursorBlink.h"
#include "panel/PanelText.h"
#include "sim/Hd44780.h"
#include "ui/lcdview/PanelLayout.h"

#include <QPainter>

LcdPanel::LcdPanel(const Hd44780 &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_clock([steady = MonotonicClock()] { return steady.micros(); })
{
    setObjectName(QStringLiteral("lcdPanel"));
    setAccessibleName(QStringLiteral("LCD panel"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // paintEvent fills every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

void LcdPanel::setDisplayType(PanelGeometry::DisplayType type)
{
    if (type == m_type)
        return;
    m_type = type;
    updateGeometry();
    refresh();
}

void LcdPanel::setModuleColour(ModuleColour colour)
{
    m_colour = colour;
    refresh();
}

void LcdPanel::setBacklight(bool on)
{
    m_backlight = on;
    refresh();
}

void LcdPanel::setClock(MicrosClock clock)
{
    m_clock = std::move(clock);
    refresh();
}

// Milliseconds, as the blink counts them.
std::int64_t LcdPanel::now() const
{
    return std::int64_t(m_clock() / 1000);
}

void LcdPanel::redraw()
{
    m_drawn = false;
    refresh();
}

LcdPanel::Shown LcdPanel::current() const
{
    Shown shown;
    shown.changeCount = m_controller.changeCount();
    shown.type = m_type;
    shown.colour = m_colour;
    shown.backlight = m_backlight;
    // The blink phase only matters while a blinking cursor can be seen.
    if (m_controller.blinkOn() && PanelImage::cursorCell(m_controller, m_type) >= 0)
        shown.blinkBlockShown = CursorBlink::blockShown(now(), m_controller.oscillatorKhz());
    return shown;
}

void LcdPanel::refresh()
{
    const Shown shown = current();
    if (m_drawn && shown == m_shown)
        return;
    const bool textMayHaveChanged =
        !m_drawn || shown.changeCount != m_shown.changeCount || shown.type != m_shown.type;
    const bool colourChanged =
        shown.colour != m_shown.colour || shown.backlight != m_shown.backlight;
    PanelImage image = PanelImage::of(m_controller, m_type, shown.blinkBlockShown);
    m_shown = shown;
    if (textMayHaveChanged) {
        const QString text = PanelText::description(m_controller, m_type);
        if (text != accessibleDescription())
            setAccessibleDescription(text);
    }
    // Many changes of the controller show nothing (a cursor move with the
    // cursor off, a write beyond the visible cells): no repaint for those.
    if (m_drawn && !colourChanged && image == m_image)
        return;
    m_drawn = true;
    m_image = std::move(image);
    update();
}

QSize LcdPanel::sizeHint() const
{
    // Room for every module type at the preferred dot, not only this one: the
    // window opens at a size where a 40-column module reads well, and a change
    // of type does not ask it to change size.
    QSize size = PanelLayout(PreferredDot, m_type.rows, m_type.columns).size();
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes)
        size = size.expandedTo(PanelLayout(PreferredDot, type.rows, type.columns).size());
    return size;
}

QSize LcdPanel::minimumSizeHint() const
{
    return PanelLayout(1, m_type.rows, m_type.columns).size();
}

void LcdPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const PanelLayout layout = PanelLayout::fit(size(), m_image.type.rows, m_image.type.columns);
    const ModulePalette colours = ModulePalette::of(m_colour, m_backlight);
    painter.fillRect(layout.moduleRect(), colours.bezel);
    painter.fillRect(layout.glassRect(), colours.glass);
    drawDots(painter, layout, colours);
}

void LcdPanel::drawDots(QPainter &painter, const PanelLayout &layout, const ModulePalette &palette)
{
    for (int row = 0; row < m_image.type.rows; ++row) {
        for (int column = 0; column < m_image.type.columns; ++column) {
            const CharacterRom::Glyph &glyph = m_image.cell(row, column);
            for (int dotRow = 0; dotRow < int(glyph.size()); ++dotRow) {
                for (int dotColumn = 0; dotColumn < 5; ++dotColumn) {
                    const bool lit = CharacterRom::dotLit(glyph[std::size_t(dotRow)], dotColumn);
                    painter.fillRect(layout.dotRect(row, column, dotRow, dotColumn),
                                     lit ? palette.litDot : palette.unlitDot);
                }
            }
        }
    }
}
