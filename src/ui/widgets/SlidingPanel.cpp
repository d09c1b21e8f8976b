#include "ui/widgets/SlidingPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SlidingPanel::SlidingPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &SlidingPanel::tick);
}

void SlidingPanel::setDesignGeometry(const QRect &geometry)
{
    m_designPosition = geometry.topLeft();
    resize(geometry.size());
    place();
}

void SlidingPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void SlidingPanel::DoMove()
{
    moveTowards(m_moveLength);
}

void SlidingPanel::UndoMove()
{
    moveTowards(0);
}

int SlidingPanel::nextRaise(int raisedBy, int target, int step)
{
    if (raisedBy < target)
        return std::min(raisedBy + step, target);
    return std::max(raisedBy - step, target);
}

void SlidingPanel::moveTowards(int target)
{
    m_target = target;
    if (m_raisedBy == m_target)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void SlidingPanel::tick()
{
    m_raisedBy = nextRaise(m_raisedBy, m_target, m_movePerTick);
    place();
    if (m_raisedBy == m_target)
        m_timer.stop();
}

void SlidingPanel::place()
{
    move(m_designPosition - QPoint(0, m_raisedBy));
}

void SlidingPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

void SlidingPanel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    event->accept();
}

void SlidingPanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.release(event, rect()))
        emit clicked();
}
