/*
 * Paints a push button as a bare arrow and leaves clicks, keys and the pressed state to
 * QPushButton. event() keeps in m_hot whether the mouse is over it, arrowColor() picks the colour
 * from that and the enabled state, and paintEvent() fills the polygon from arrowShape() with it.
 */
#include "ui/widgets/ArrowButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>

ArrowButton::ArrowButton(Direction direction, QWidget *parent)
    : QPushButton(parent)
    , m_direction(direction)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ArrowButton::setHotColor(const QColor &color)
{
    m_hotColor = color;
    update();
}

QColor ArrowButton::arrowColor() const
{
    // Comes before the hot colour, so a button disabled under the mouse still looks disabled.
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::ButtonText);
    if (m_hot)
        return m_hotColor;
    return palette().color(QPalette::Button).darker(140);
}

QPolygonF ArrowButton::arrowShape(const QRectF &bounds, Direction direction)
{
    const qreal length = bounds.width();
    // At the hinted size of 40 x 18, paintEvent passes bounds of 37 x 15: the head is min(12.3,
    // 15) = 12.3 long and the shaft reaches 3.75 to either side of the middle.
    const qreal head = std::min(length / 3, bounds.height());
    const qreal mid = bounds.center().y();
    const qreal shaft = bounds.height() / 4;
    // Drawn pointing right from x = 0, then mirrored for the left arrow.
    const QList<QPointF> right{
        {0, mid - shaft}, {length - head, mid - shaft},     {length - head, bounds.top()},
        {length, mid},    {length - head, bounds.bottom()}, {length - head, mid + shaft},
        {0, mid + shaft}};
    QPolygonF shape;
    for (const QPointF &point : right) {
        const qreal x = direction == Direction::Right ? point.x() : length - point.x();
        shape << QPointF(bounds.left() + x, point.y());
    }
    return shape;
}

QSize ArrowButton::sizeHint() const
{
    return {40, 18};
}

bool ArrowButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        m_hot = event->type() == QEvent::Enter;
        update();
        break;
    default:
        break;
    }
    // Enter and Leave go on to the base class as well, which has its own use for them.
    return QPushButton::event(event);
}

void ArrowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for half the outline and for the shift of a pressed arrow, which would
    // otherwise be cut at the right and bottom.
    QRectF bounds = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Pressed, the arrow sinks by a pixel.
    if (isDown())
        bounds.translate(1, 1);
    painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
    painter.setBrush(arrowColor());
    painter.drawPolygon(arrowShape(bounds, m_direction));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
