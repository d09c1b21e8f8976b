#pragma once

#include "hd44780/PanelGeometry.h"

#include <QString>
#include <QStringList>

class Hd44780;

// The panel as text: one line per row, one character per cell, as a screen
// reader should announce it.
namespace PanelText {

// The visible rows: characters after the display shift, blanks for a
// display that is off and for cells that show no DDRAM address.
QStringList visibleRows(const Hd44780 &controller, PanelGeometry::DisplayType type);

// The rows joined by line feeds: the panel's accessible description.
QString description(const Hd44780 &controller, PanelGeometry::DisplayType type);

} // namespace PanelText
