/*
 * Paints a stored layout of boxes and arrows with one box highlighted. Size and font changes
 * rebuild the layout, while a new active element only asks for a repaint, because the box size
 * does not depend on which one is active. Painting reads the stored layout and changes nothing.
 */
#include "ui/statemachine/StateDiagram.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal FramePen = 1.0;
constexpr qreal ActiveFramePen = 2.5;

} // namespace

StateDiagram::StateDiagram(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("State diagram"));
    setAccessibleDescription(tr("State diagram of writing one byte to the LCD; the active "
                                "step is shown in red"));
}

void StateDiagram::setActive(StateElement element)
{
    if (element == m_active)
        return;
    m_active = element;
    update();
}

// The widest caption sets one width for all the boxes, with 8 to spare on each side and 7 above
// and below. A widest caption of 120.3 gives ceil(136.3) = 137.
QSizeF StateDiagram::boxSize() const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (int i = 0; i < StateElementCount; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(elementCaption(StateElement(i))));
    const qreal height = metrics.height() + 14;
    return {std::ceil(widest + 16), std::ceil(height)};
}

void StateDiagram::relayout()
{
    m_layout = layoutDiagram(size(), boxSize());
}

void StateDiagram::resizeEvent(QResizeEvent *event)
{
    relayout();
    QWidget::resizeEvent(event);
}

void StateDiagram::changeEvent(QEvent *event)
{
    // Captions are measured in the widget's font, so the old boxes may no longer fit them.
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

void StateDiagram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, FramePen));
    for (const DiagramArrow &arrow : m_layout.arrows) {
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(arrow.path);
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow.head);
        if (!arrow.label.isEmpty())
            painter.drawText(arrow.labelRect, Qt::AlignCenter, arrow.label);
    }
    // Boxes go on top of the arrows, so their filled shapes cover whatever reaches inside the
    // frame.
    for (int i = 0; i < StateElementCount; ++i)
        drawBox(painter, StateElement(i), m_layout.boxes[std::size_t(i)]);
}

void StateDiagram::drawBox(QPainter &painter, StateElement element, const QRectF &box) const
{
    const bool active = element == m_active;
    painter.setPen(QPen(Qt::black, active ? ActiveFramePen : FramePen));
    painter.setBrush(active ? Qt::red : Qt::white);
    switch (elementKind(element)) {
    case ElementKind::Start:
        // A radius of half the height rounds each end into a half circle.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        break;
    case ElementKind::Decision:
        painter.drawPolygon(decisionOutline(box));
        break;
    case ElementKind::Step:
        painter.drawRect(box);
        break;
    }
    painter.setPen(active ? Qt::white : Qt::black);
    painter.drawText(box, Qt::AlignCenter, elementCaption(element));
}
