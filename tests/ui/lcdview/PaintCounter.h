/*
 * Installs itself as an event filter on a root widget and the descendants it has at construction,
 * so children added later go uncounted; events are passed on, and reset starts a new tally.
 */
#pragma once

#include <QEvent>
#include <QWidget>

// Counts the paint events of a widget and everything inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *child : root->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    int count() const { return m_count; }
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};
