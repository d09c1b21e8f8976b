#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <QStringList>

// The module on the parallel port with four data lines: DB4-DB7 on the
// port's D4-D7 (pins 6 to 9), E and RS as with eight, DB0-DB3 left open.
// Drawn in the same units as the 8-bit schematic, by the same view.
ConnectionSchematic fourBitSchematic();

// The 4-bit wiring as lines of text, for the connection window's list.
QStringList fourBitLines();
