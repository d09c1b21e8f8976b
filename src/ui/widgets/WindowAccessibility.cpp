#include "ui/widgets/WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Only the plain widgets that stand as windows: Qt's own classes (dialogs,
// menus, pop-ups) are matched under their own names before this one is asked.
QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->windowType() != Qt::Window)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void exposeWindowsToAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
