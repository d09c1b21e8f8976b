#pragma once

#include <QEvent>
#include <QWidget>

// Counts the paint events that reach the widgets it watches, to prove that
// nothing is repainted while nothing changes.
class PaintCounter : public QObject {
public:
    PaintCounter() = default;
    // Watches root and everything inside it.
    explicit PaintCounter(QWidget *root)
    {
        watch(root);
        for (QWidget *child : root->findChildren<QWidget *>())
            watch(child);
    }

    void watch(QWidget *widget) { widget->installEventFilter(this); }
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
