#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <QStringList>

// The same module wired to the serial bridge's board instead of the parallel
// port: the board's pins 2 to 9 carry D0 to D7, 10 and 11 E and RS. Drawn
// in the same units as the port's schematic, by the same view.
ConnectionSchematic bridgeSchematic();

// The bridge's wiring as lines of text, for the connection window's list.
QStringList bridgeLines();
