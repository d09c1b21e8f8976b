#pragma once

#include <QMouseEvent>
#include <QRect>

// What a button counts as a click, for widgets that are not buttons: a press
// and a release of the left button, the release still over the widget.
class ClickDetector {
public:
    void press(const QMouseEvent *event) { m_pressed = event->button() == Qt::LeftButton; }

    // True when this release completes a click on area.
    bool release(const QMouseEvent *event, const QRect &area)
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton &&
                           area.contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
