#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a window's keyboard focus over a spell in which its controls are
// disabled (while something else writes the port): a disabled control hands
// the focus on to the next one, and Space would then press that instead.
class FocusKeeper {
public:
    explicit FocusKeeper(QWidget *window)
        : m_window(window)
    {}

    // Before the controls are disabled.
    void hold();
    // Once they are enabled again: back to the control that had the focus.
    void giveBack();

private:
    QWidget *m_window;
    QPointer<QWidget> m_held;
};
