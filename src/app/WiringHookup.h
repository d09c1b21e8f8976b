#pragma once

#include "lcd/LcdLink.h"
#include "platform/GpioLines.h"
#include "wiring/WiringAdapter.h"

#include <QString>

class SimulatedLcdPort;
class WireRecorder;

// What the program adds around the wiring adapter: which wirings the opened
// port carries, and the adapter and the simulated module following the
// link's wiring.
namespace WiringHookup {

// The refusal of a wiring that the port cannot carry, one line without the
// program's name; empty when it can.
QString refusal(const ModuleWiring &wiring, LcdLink::PortLines lines);

// What a GPIO chip's lines carry: both parallel wirings with DB0-DB3, else
// only the four data lines.
LcdLink::PortLines gpioPortLines(const GpioLines &lines);

// The adapter, the simulated module and the wire's recorder, those there
// are, take the link's wiring (and the adapter its backlight) now and at
// every change.
void follow(LcdLink &link, WiringAdapter &adapter, SimulatedLcdPort *simulated,
            WireRecorder *wire = nullptr);

} // namespace WiringHookup
