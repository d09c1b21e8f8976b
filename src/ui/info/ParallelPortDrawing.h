#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <array>

// The parallel port as the 8-bit and the 4-bit drawings share it: the 25-pin
// D connector and the lines from the module to it.
namespace ParallelPortDrawing {

// Pin n of the connector.
QPointF portPin(int pin);
// The port pins of the data register's bits, and the ground pins, as the
// monitor's pin table has them.
std::array<int, 8> dataPins();
QList<int> groundPins();

// The module, its supply and contrast potentiometer, the connector and the
// lines between them; DB0-DB3 left out below firstDataBit 4.
ConnectionSchematic portSchematic(int firstDataBit);

// The list's lines that both wirings share: ground, R/W, supply, E, RS and
// contrast.
QStringList commonLines();

} // namespace ParallelPortDrawing
