#pragma once

#include <QAbstractButton>
#include <QWidget>

// The control named name inside window. A name the window lacks stops the
// test at once with that name, rather than crashing later on a null pointer.
template <typename T = QAbstractButton> T *findControl(const QWidget *window, const char *name)
{
    auto *child = window->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no control named %s", name);
    return child;
}

inline void clickControl(const QWidget *window, const char *name)
{
    findControl(window, name)->click();
}
