/*
 * Steps the bar itself on plain Left and Right, can refuse the wheel while unfocused, and draws a
 * frame over the finished bar when it has the focus.
 */
#include "ui/widgets/ScrollBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent *event)
{
    const bool left = event->key() == Qt::Key_Left;
    if ((left || event->key() == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        // A right-to-left horizontal bar has its minimum on the right.
        const bool mirrored = orientation() == Qt::Horizontal && isRightToLeft();
        // Left on a mirrored bar compares true with true, so it adds a step, and the slider still
        // moves left.
        triggerAction(left != mirrored ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void ScrollBar::wheelEvent(QWheelEvent *event)
{
    if (m_wheelNeedsFocus && !hasFocus()) {
        // An ignored wheel event goes on to the parent, which may scroll instead.
        event->ignore();
        return;
    }
    QScrollBar::wheelEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the frame inside the
    // bar.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
