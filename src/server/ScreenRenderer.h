#pragma once

#include "Frame.h"
#include "ScreenModel.h"
#include "hd44780/PanelGeometry.h"

// Draws a screen into a Frame of the module's size. Pure: the same screen
// at the same moment draws the same picture.
namespace ScreenRenderer {

// screenTicks: how long the screen has been shown (its scrollers start
// when it appears); serverTicks: the server's own clock (the heartbeat).
Frame render(const Screen &screen, PanelGeometry::DisplayType size, quint64 screenTicks,
             quint64 serverTicks);

// What the module shows while no client has a screen to show.
Frame serverScreen(PanelGeometry::DisplayType size, int clients, int screens);

// Where a window that moves by `speed` (ticks a step when positive, steps a
// tick when negative, still at 0) stands after `ticks`, going to and fro
// over 0..extra.
int bounce(quint64 ticks, int speed, int extra);

} // namespace ScreenRenderer
