#pragma once

#include "platform/GpioLines.h"
#include "ui/info/ConnectionSchematic.h"

#include <QStringList>

// The module on a Raspberry Pi's 40-pin header, its lines as --gpio gives
// them (BCM numbers): each signal to the header pin of its GPIO, the supply
// from the header's 5V and GND pins, the contrast potentiometer across it.
// Drawn in the port schematic's units, portPins holding header pin n at
// [n - 1], odd pins in the upper row. A line with no header pin is listed,
// not drawn.
ConnectionSchematic piHeaderSchematic(const GpioLines &lines, bool fourBit);

// The same as lines of text, for the connection window's list.
QStringList piHeaderLines(const GpioLines &lines, bool fourBit);

// The header pin (1 to 40) of a BCM GPIO number; 0 for none.
int piHeaderPin(int gpio);
