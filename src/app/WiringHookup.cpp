/*
 * Checks a chosen module wiring against the lines the opened port has, then keeps what lies below
 * the link on the link's wiring. The caller asks refusal() first, while it can still stop with a
 * message; follow() tests nothing and applies the link's state, once at the call and again at each
 * change signal.
 */
#include "app/WiringHookup.h"

#include "sim/SimulatedLcdPort.h"
#include "timeline/WireRecorder.h"

namespace WiringHookup {

QString refusal(const ModuleWiring &wiring, LcdLink::PortLines lines)
{
    if (lines == LcdLink::PortLines::Both)
        return {};
    if (wiring.kind == ModuleWiring::Kind::EightBit && lines == LcdLink::PortLines::FourData)
        return QStringLiteral("the 8-bit wiring needs lines for d0 to d3 as well: name them in "
                              "--gpio, or --wiring=4bit");
    if (wiring.kind == ModuleWiring::Kind::Backpack && lines != LcdLink::PortLines::I2c)
        return QStringLiteral("an I2C backpack needs an I2C bus: --port=i2c:/dev/i2c-N, or "
                              "--port=sim for the simulated one");
    if (wiring.kind != ModuleWiring::Kind::Backpack && lines == LcdLink::PortLines::I2c)
        return QStringLiteral("an I2C bus drives only a backpack: --wiring=i2c[@ADDRESS]");
    return {};
}

LcdLink::PortLines gpioPortLines(const GpioLines &lines)
{
    return lines.eightDataLines() ? LcdLink::PortLines::Parallel : LcdLink::PortLines::FourData;
}

void follow(LcdLink &link, WiringAdapter &adapter, SimulatedLcdPort *simulated,
            WireRecorder *recorder)
{
    // The connections last as long as link does, so the adapter, the simulated module and the
    // recorder must outlive it.
    auto wire = [&adapter, simulated, recorder](const ModuleWiring &wiring) {
        // Before the adapter, so that its next write is read through the new map.
        if (recorder)
            recorder->setWiring(wiring);
        adapter.setWiring(wiring);
        if (simulated)
            simulated->setWiring(wiring);
    };
    // The signals tell only of later changes, so the present state is applied by hand.
    wire(link.wiring());
    adapter.setBacklight(link.backlight());
    QObject::connect(&link, &LcdLink::wiringChanged, &link, wire);
    QObject::connect(&link, &LcdLink::backlightChanged, &link,
                     [&adapter](bool on) { adapter.setBacklight(on); });
}

} // namespace WiringHookup
