/*
 * Sets up a top-level window that stays hidden until it is asked for.
 */
#include "ui/widgets/SecondaryWindow.h"

#include "ui/widgets/WindowAccessibility.h"

SecondaryWindow::SecondaryWindow(const char *objectName, const QString &caption,
                                 const QSize &designSize, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    resize(clientSizeFor(designSize));
    setAttribute(Qt::WA_QuitOnClose, false);
    exposeWindowsToAccessibility();
}

void SecondaryWindow::showAndRaise()
{
    show();
    // show() does nothing for a window that is already visible but lies behind others, so it is
    // raised and activated as well.
    raise();
    activateWindow();
}
