/*
 * Draws a focus frame as a widget of its own, which is moved, raised and shown by mark(). With
 * follow(), an event filter on one control drives it: gaining focus, moving or resizing places the
 * frame, losing focus or hiding removes it.
 */
#include "ui/widgets/FocusMarker.h"

#include <QEvent>
#include <QPainter>

FocusMarker::FocusMarker(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("focusMarker"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

FocusMarker *FocusMarker::follow(QWidget *control)
{
    // The control needs its parent by now: as siblings the two share coordinates, so the control's
    // geometry() fits the marker unchanged.
    auto *marker = new FocusMarker(control->parentWidget());
    marker->m_followed = control;
    control->installEventFilter(marker);
    return marker;
}

void FocusMarker::mark(const QRect &rect)
{
    setGeometry(rect);
    raise();
    show();
}

bool FocusMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_followed) {
        switch (event->type()) {
        case QEvent::FocusIn:
            mark(m_followed->geometry());
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Without this test, a layout change would frame a control that has no focus.
            if (m_followed->hasFocus())
                mark(m_followed->geometry());
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMarker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The 2-pixel pen straddles its path, so an inset of 1 keeps the full stroke inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
