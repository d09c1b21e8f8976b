/*
 * Remembers the focused widget if it belongs to the same window, and refocuses it later if it
 * still exists, enabled and visible.
 */
#include "ui/widgets/FocusKeeper.h"

#include <QApplication>

void FocusKeeper::hold()
{
    QWidget *focus = QApplication::focusWidget();
    m_held = focus && focus->window() == m_window->window() ? focus : nullptr;
}

void FocusKeeper::giveBack()
{
    if (m_held && m_held->isEnabled() && m_held->isVisible())
        m_held->setFocus(Qt::OtherFocusReason);
    m_held = nullptr;
}
