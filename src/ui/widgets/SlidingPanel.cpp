/*
 * Moves a panel between its design position and a raised one and hands the keyboard focus between
 * the panel and the widgets under it. DoMove() and UndoMove() only set a target through
 * moveTowards(); each tick() then brings the height nearer to it, and place() turns the height
 * into a position. The focus follows the target, not the height, so it changes hands as a move
 * begins.
 */
#include "ui/widgets/SlidingPanel.h"

#include "ui/widgets/FocusMarker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SlidingPanel::SlidingPanel(QWidget *parent)
    : QFrame(parent)
    , m_focusMarker(new FocusMarker(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Tab only: a click on the panel leaves the focus where the user had it.
    setFocusPolicy(Qt::TabFocus);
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

// The last step is cut short at the target: with a step of 10, 95 goes to 100 on the way to 100,
// and 5 goes to 0 on the way down. The step must be positive for the target to be reached.
int SlidingPanel::nextRaise(int raisedBy, int target, int step)
{
    if (raisedBy < target)
        return std::min(raisedBy + step, target);
    return std::max(raisedBy - step, target);
}

void SlidingPanel::setCoveredWidgets(const QList<QWidget *> &widgets)
{
    m_covered.clear();
    // The policy is noted before passFocus() runs, which overwrites it with NoFocus while the
    // panel is down.
    for (QWidget *widget : widgets)
        m_covered.push_back({widget, widget->focusPolicy()});
    passFocus();
}

bool SlidingPanel::focusIsCovered() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    return std::any_of(m_covered.begin(), m_covered.end(), [focus](const Covered &covered) {
        // The focus may sit in a child of a covered widget, so descendants count too. The pointer
        // is null once the widget has been destroyed.
        return covered.widget && (covered.widget == focus || covered.widget->isAncestorOf(focus));
    });
}

void SlidingPanel::passFocus()
{
    // A target of 0 counts as covering from the first step down. The focus is moved only when the
    // side that loses it had it, so a control elsewhere keeps it.
    const bool covering = m_target == 0;
    const bool hadFocus = hasFocus();
    const bool coveredHadFocus = focusIsCovered();
    setFocusPolicy(covering ? Qt::TabFocus : Qt::NoFocus);
    for (const Covered &covered : m_covered) {
        if (covered.widget)
            covered.widget->setFocusPolicy(covering ? Qt::NoFocus : covered.policy);
    }
    if (covering && coveredHadFocus) {
        setFocus(Qt::OtherFocusReason);
    } else if (!covering && hadFocus) {
        for (const Covered &covered : m_covered) {
            // StrongFocus contains the TabFocus bit, so it passes; a widget that takes the focus
            // by click alone is passed over.
            if (covered.widget && (covered.policy & Qt::TabFocus)) {
                covered.widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

void SlidingPanel::moveTowards(int target)
{
    // A repeated call for the same target leaves the focus alone. A turn halfway keeps the running
    // timer, and the next tick goes on from the present height.
    const bool turns = target != m_target;
    m_target = target;
    if (turns)
        passFocus();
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
    // y grows downwards, so the raise is subtracted: a design y of 200 raised by 30 gives 170.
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

void SlidingPanel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    // Held down, the key clicks once, as on a button.
    if (!event->isAutoRepeat())
        emit clicked();
}

void SlidingPanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    m_focusMarker->mark(rect());
}

void SlidingPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    m_focusMarker->hide();
}

void SlidingPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A visible marker still has the old size. A hidden one can wait, as focusInEvent() marks the
    // rectangle of that moment.
    if (m_focusMarker->isVisible())
        m_focusMarker->mark(rect());
}
