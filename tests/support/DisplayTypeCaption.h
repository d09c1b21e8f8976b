#pragma once

#include "hd44780/PanelGeometry.h"

#include <QString>

// A display type by its caption, for tables of test cases; a caption that
// names none is a mistake in the table and ends the test program.
inline PanelGeometry::DisplayType displayType(const QString &caption)
{
    return PanelGeometry::displayTypeFromCaption(caption.toStdString()).value();
}
