/*
 * Filters the events of a group of sibling widgets so that one of them at a time accepts Tab. An
 * arrow, Home or End press asks neighbour() for a target and focuses it; the resulting FocusIn
 * event then moves both the Tab stop and the ring. Positions are compared through geometry(), so
 * the items need a common parent.
 */
#include "ui/widgets/GridFocus.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <limits>
#include <tuple>

GridFocus::GridFocus(const QList<QWidget *> &items, QObject *parent)
    : QObject(parent)
    , m_items(items)
    , m_ring(new QFocusFrame(items.isEmpty() ? nullptr : items.constFirst()->parentWidget()))
{
    m_ring->setObjectName(QStringLiteral("focusRing"));
    // The highlight, so that the ring stands out from black outlines.
    QPalette palette = m_ring->palette();
    palette.setBrush(QPalette::WindowText, palette.brush(QPalette::Highlight));
    m_ring->setPalette(palette);
    m_ring->hide();
    for (QWidget *item : m_items)
        item->installEventFilter(this);
    if (!m_items.isEmpty())
        giveStop(m_items.constFirst());
}

void GridFocus::giveStop(QWidget *item)
{
    m_stop = item;
    // setFocus() works whatever the policy, so items without the stop can still be reached by the
    // arrow keys.
    for (QWidget *each : m_items)
        each->setFocusPolicy(each == item ? Qt::TabFocus : Qt::NoFocus);
}

bool GridFocus::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the items alone, which makes this cast valid.
    auto *item = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        giveStop(item);
        m_ring->setWidget(item);
        break;
    case QEvent::FocusOut:
        m_ring->setWidget(nullptr);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrows on the number pad carry KeypadModifier and still count; with Shift, Ctrl or Alt
        // the key goes on to the control.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (QWidget *next = neighbour(item, key->key()))
                next->setFocus(Qt::OtherFocusReason);
            // At the edge the key does nothing else either.
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Gives each visible candidate a distance tuple and keeps the smallest. Tuples compare from left
// to right, so a later field matters only when the earlier ones are equal. On a full tie the item
// listed first wins.
QWidget *GridFocus::neighbour(const QWidget *item, int key) const
{
    const QPoint from = item->geometry().center();
    // Centres at most half the item's height apart count as one row: with a height of 13, up to 6
    // pixels.
    const int halfRow = item->height() / 2;
    QWidget *best = nullptr;
    // Nearest row first, then nearest column. Between two as near, Up takes
    // the right one and Down the left one, so that Down and Up come back.
    std::tuple<int, int, int> bestDistance{std::numeric_limits<int>::max(), 0, 0};
    for (QWidget *other : m_items) {
        if (other == item || !other->isVisible())
            continue;
        const QPoint to = other->geometry().center();
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        const bool sameRow = std::abs(dy) <= halfRow;
        std::tuple<int, int, int> distance;
        switch (key) {
        case Qt::Key_Left:
            if (!sameRow || dx >= 0)
                continue;
            distance = {-dx, 0, 0};
            break;
        case Qt::Key_Right:
            if (!sameRow || dx <= 0)
                continue;
            distance = {dx, 0, 0};
            break;
        case Qt::Key_Home:
            if (!sameRow || dx >= 0)
                continue;
            // The sign is the reverse of Key_Left, so the farthest item wins: of dx -10 and -30,
            // Home picks -30, while Left compares 10 with 30 and picks -10.
            distance = {dx, 0, 0};
            break;
        case Qt::Key_End:
            if (!sameRow || dx <= 0)
                continue;
            distance = {-dx, 0, 0};
            break;
        case Qt::Key_Up:
            if (dy >= -halfRow)
                continue;
            // For two items equally near at x 40 and 56, Up compares -40 with -56 and takes 56;
            // Down compares 40 with 56 and takes 40.
            distance = {-dy, std::abs(dx), -to.x()};
            break;
        default: // Qt::Key_Down
            if (dy <= halfRow)
                continue;
            distance = {dy, std::abs(dx), to.x()};
            break;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = other;
        }
    }
    return best;
}
