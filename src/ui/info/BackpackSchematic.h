#pragma once

#include "hd44780/ModuleWiring.h"
#include "ui/info/ConnectionSchematic.h"

#include <QStringList>

#include <cstdint>

// The module driven by an I2C backpack: a PCF8574 (or PCF8574A) port
// expander whose outputs P0-P7 drive RS, R/W, E, the backlight's transistor
// and DB4-DB7 as `pins` says, its address jumpers set for `address`, and a
// four-pin header (GND, VCC, SDA, SCL) to the host's I2C bus. Drawn in the
// same units as the port's schematic, by the same view; the expander's pins
// are in chipPins by their DIP numbers, the header's in portPins.
// The header goes to the host's bus (a Raspberry Pi's pins, a USB adapter)
// or, on the serial bridge's page, to the bridge board's A4 and A5.
enum class BackpackHost { I2cBus, BridgeBoard };
ConnectionSchematic backpackSchematic(const ModuleWiring::BackpackPins &pins, std::uint8_t address,
                                      BackpackHost host = BackpackHost::I2cBus);

// The backpack's wiring as lines of text, for the connection window's list.
QStringList backpackLines(const ModuleWiring::BackpackPins &pins, std::uint8_t address,
                          BackpackHost host = BackpackHost::I2cBus);

// "PCF8574" or "PCF8574A", by the address it answers at.
QString expanderName(std::uint8_t address);
// "A0-A2 open", "A0 closed, A1 open, A2 open": the jumpers that set `address`.
QString jumperText(std::uint8_t address);
