#pragma once

#include "bridge/BridgeI2cBus.h"
#include "lcd/LcdLink.h"

#include <QString>

#include <memory>

class BridgePortIo;

// What the program adds around a serial bridge: its pauses, and its errors.
namespace BridgeHookup {

// The step pause on a bridge: the board pauses between the writes around
// it, by its own clock, while the program sleeps the same time.
LcdLink::Sleep pause(BridgePortIo &bridge);
// Only the board's part, for a link that spends the host's part handling
// the window's messages.
LcdLink::BoardPause boardPause(BridgePortIo &bridge);

// The bridge's I2C bus, on a board whose firmware has one; with the
// backpack's wiring its address is probed through the board, writing
// nothing. Null, with one line in refused, when the board cannot drive the
// backpack: old firmware, or nothing answering at its address.
std::unique_ptr<BridgeI2cBus> i2cBus(BridgePortIo &bridge, const ModuleWiring &wiring,
                                     BridgeI2cBus::Clock clock, QString *refused);

// A lost board is said on stderr and, once the program runs, in an error box.
void reportFailures(BridgePortIo &bridge);

// How often the monitor may read a bridge's status: each read is a round
// trip over the serial line.
int pollRate(int asked);

// --list-ports: the parallel ports, the serial devices whose board answers
// the bridge's handshake, and the I2C buses with the backpacks that answer
// there, on stdout. Exit status 0.
int listPorts();

} // namespace BridgeHookup
