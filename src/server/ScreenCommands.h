#pragma once

#include "ScreenModel.h"

#include <QStringList>

#include <optional>

// The argument lists of screen_set and widget_set, checked in full before
// anything changes: each returns the reason a list is wrong, or an empty
// string once it has applied it. Pure.
namespace ScreenCommands {

// "-name N -priority P ..." onto a screen.
QString applyScreenOptions(Screen &screen, const QStringList &options);
// A widget type's own arguments (after the screen and widget ids).
QString applyWidgetArguments(Widget &widget, const QStringList &arguments);

std::optional<WidgetType> widgetType(const QString &name);
// An integer word, as the protocol writes numbers.
std::optional<int> integer(const QString &word);

} // namespace ScreenCommands
