#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <array>

// What the parallel port's and the serial bridge's drawings share, in the
// same units: the module with its supply and contrast potentiometer, how a
// signal line runs, the module's own wiring and a line of the wiring list.
namespace SchematicParts {

inline constexpr qreal PlusRail = 250;
inline constexpr qreal GroundRail = 290;

// The module and its 14 pins, with their numbers and names; 16 with the
// backlight's anode and cathode.
void addModule(ConnectionSchematic &s, int pins = 14);
// The module's pin n.
QPointF lcdPin(int pin);
// The supply connector and the contrast potentiometer across it; each
// drawing captions the connector itself.
void addSupply(ConnectionSchematic &s);
// The contrast potentiometer alone, on the +5 V rail's level.
void addContrast(ConnectionSchematic &s);

// From an LCD pin straight down to `level`, across, and down to a connector
// pin.
QPolygonF dogLeg(QPointF from, qreal level, QPointF to);

// DB0 to DB7, E and RS from the module to the connector pins that drive them;
// from DB4 only when the module listens on four lines (the rest of `data` is
// then not read).
void addSignalWires(ConnectionSchematic &s, const std::array<QPointF, 8> &data, QPointF enable,
                    QPointF select, int firstDataBit = 0);
// A cross on each of the module's pins DB0 to DB3, and a note beneath them
// that they are left open.
void addOpenLowDataPins(ConnectionSchematic &s);
// The module's own lines: contrast to the wiper, +5 V to pin 2 and the
// potentiometer, the ground rail from the supply across to groundRailEnd,
// and GND and R/W to ground.
void addModuleWires(ConnectionSchematic &s, qreal groundRailEnd);

// One line of a wiring list: the signal, the connector pin if any, dashes up
// to a common column and the LCD pin.
QString wiringLine(const QString &signal, const QString &connectorPin, int lcdPin);
QString wiringLine(const QString &signal, const QString &connectorPin, const QString &lcdPins);
// A list's heading: the connector's side, and the module's over its pins.
QString wiringHeading(const QString &connector);

} // namespace SchematicParts
