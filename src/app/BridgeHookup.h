#pragma once

#include "lcd/LcdLink.h"

class BridgePortIo;

// What the program adds around a serial bridge: its pauses, and its errors.
namespace BridgeHookup {

// The step pause on a bridge: the board pauses between the writes around
// it, by its own clock, while the program sleeps the same time.
LcdLink::Sleep pause(BridgePortIo &bridge);
// Only the board's part, for a link that spends the host's part handling
// the window's messages.
LcdLink::BoardPause boardPause(BridgePortIo &bridge);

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
