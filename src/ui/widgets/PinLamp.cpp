/*
 * Paints a small lamp and reports a click from the mouse or the Space key through the same
 * clicked() signal. The setters store state and schedule a repaint only when the picture changes;
 * paintEvent() then draws the body from the current colour and type. Clicking does not switch the
 * lamp here: that is left to whoever calls setLedOn().
 */
#include "ui/widgets/PinLamp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QStyle>
#include <QStyleOptionFocusRect>

PinLamp::PinLamp(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(Size, Size);
    setFocusPolicy(Qt::TabFocus);
}

void PinLamp::setLedOn(bool on)
{
    if (on == m_ledOn)
        return;
    m_ledOn = on;
    update();
}

void PinLamp::setColorOn(const QColor &color)
{
    if (color == m_colorOn)
        return;
    m_colorOn = color;
    // The colour of the state not shown is only stored; it appears with the repaint that
    // setLedOn() asks for.
    if (m_ledOn)
        update();
}

void PinLamp::setColorOff(const QColor &color)
{
    if (color == m_colorOff)
        return;
    m_colorOff = color;
    if (!m_ledOn)
        update();
}

void PinLamp::setLedType(LedType type)
{
    if (type == m_ledType)
        return;
    m_ledType = type;
    update();
}

// In the flat shape, the rim's centre line runs from y 3.5 to 9.5, so a one-pixel pen fills pixel
// rows 3 and 9.
QRectF PinLamp::bodyRect(LedType type)
{
    // Half-pixel insets keep the one-pixel rim on whole pixels.
    if (type == LedType::RectangleHorizontal)
        return {0.5, 3.5, Size - 1.0, 6.0};
    return {0.5, 0.5, Size - 1.0, Size - 1.0};
}

void PinLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor body = currentColor();
    const QRectF rect = bodyRect(m_ledType);

    // Lit from the upper left, like a domed lens.
    QRadialGradient gradient(rect.left() + rect.width() * 0.35, rect.top() + rect.height() * 0.3,
                             rect.width() * 0.75);
    // Both shades derive from the body colour, so a new lamp colour needs no others: 160
    // multiplies its brightness by 1.6, 140 divides it by 1.4.
    gradient.setColorAt(0.0, body.lighter(160));
    gradient.setColorAt(0.45, body);
    gradient.setColorAt(1.0, body.darker(140));

    painter.setPen(QPen(body.darker(300), 1.0));
    painter.setBrush(gradient);
    if (m_ledType == LedType::RectangleHorizontal)
        painter.drawRoundedRect(rect, 1.5, 1.5);
    else
        painter.drawEllipse(rect);

    // Drawn last, or the lamp's body would cover the focus frame.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PinLamp::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    event->accept();
}

void PinLamp::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.release(event, rect()))
        emit clicked();
}

void PinLamp::keyPressEvent(QKeyEvent *event)
{
    // Other keys, and Space with a modifier, go to the base class, which ignores them so that the
    // parent can handle them.
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding Space sends repeated presses; they are consumed, but only the first one clicks.
    if (!event->isAutoRepeat())
        emit clicked();
}
