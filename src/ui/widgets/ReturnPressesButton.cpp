/*
 * Sees the key presses of the whole application and turns Return or Enter on a focused push button
 * into a click.
 */
#include "ui/widgets/ReturnPressesButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

void ReturnPressesButton::install(QCoreApplication *app)
{
    // The filter is made a direct child of app, so finding one there means it is already
    // installed.
    if (app->findChild<ReturnPressesButton *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new ReturnPressesButton(app));
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !button->hasFocus())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that modifier alone does not rule the press
    // out.
    if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Held down, Space clicks once; so does Return.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
