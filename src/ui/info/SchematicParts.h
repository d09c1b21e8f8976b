#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <array>

// What the parallel port's and the serial bridge's drawings share, in the
// same units: the module with its supply and contrast potentiometer, how a
// signal line runs, the module's own wiring and a line of the wiring list.
namespace SchematicParts {

inline constexpr qreal PlusRail = 250;
inline constexpr qreal GroundRail = 290;

// The module and its 14 pins, with their numbers and names.
void addModule(ConnectionSchematic &s);
// The supply connector and the contrast potentiometer across it; each
// drawing captions the connector itself.
void addSupply(ConnectionSchematic &s);

// From an LCD pin straight down to `level`, across, and down to a connector
// pin.
QPolygonF dogLeg(QPointF from, qreal level, QPointF to);

// DB0 to DB7, E and RS from the module to the connector pins that drive them.
void addSignalWires(ConnectionSchematic &s, const std::array<QPointF, 8> &data, QPointF enable,
                    QPointF select);
// The module's own lines: contrast to the wiper, +5 V to pin 2 and the
// potentiometer, the ground rail from the supply across to groundRailEnd,
// and GND and R/W to ground.
void addModuleWires(ConnectionSchematic &s, qreal groundRailEnd);

// One line of a wiring list: the signal, the connector pin if any, dashes up
// to a common column and the LCD pin.
QString wiringLine(const QString &signal, const QString &connectorPin, int lcdPin);

} // namespace SchematicParts
