#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/MonotonicClock.h"
#include "platform/ObservedI2cBus.h"
#include "platform/ObservedPortIo.h"
#include "platform/PortIo.h"
#include "wiring/BackpackPort.h"
#include "wiring/FourBitPort.h"
#include "wiring/WirePause.h"

#include <memory>

// The one place below the LCD link where the wiring is known. The link's
// cycles are 8-bit whatever the module hangs on; this turns each byte they
// latch into what the wiring needs: nothing for 8 bits (every access passes
// straight through), nibble cycles on the port for 4 bits, I2C writes to a
// backpack. Either side may be missing: an I2C bus has no parallel port.
class WiringAdapter : public PortIo {
public:
    WiringAdapter(PortIo *parallel, I2cBus *bus, WirePause pause);
    ~WiringAdapter() override;

    // A wiring its port cannot carry is never chosen (LcdLink::carries).
    void setWiring(const ModuleWiring &wiring);
    const ModuleWiring &wiring() const { return m_wiring; }
    void setBacklight(bool on);
    void setFailureReport(BackpackPort::FailureReport report);
    // Waits for the backpack's writes that its bus took ahead of their
    // transfer, and reports a failure among them.
    void finish();
    // Shows what goes over the wire below the adapter, each write timed by
    // clock: the 4-bit port's writes to port, the backpack's I2C writes to
    // bus (either may be null). The 8-bit wiring passes the port straight
    // through and is never observed here. Not from inside an observer.
    void observeWire(MicrosClock clock, PortObserver *port, I2cObserver *bus);
    void stopObservingWire(PortObserver *port, I2cObserver *bus);

    void write(std::uint16_t address, std::uint8_t value) override
    {
        if (m_wiring.kind == ModuleWiring::Kind::EightBit) {
            if (m_parallel)
                m_parallel->write(address, value);
            return;
        }
        writeWired(address, value);
    }
    std::uint8_t read(std::uint16_t address) override;
    void portChosen() override;

private:
    void writeWired(std::uint16_t address, std::uint8_t value);

    PortIo *m_parallel;
    MicrosClock m_wireClock;
    // The wiring's own writes go through these, so that they can be watched.
    std::unique_ptr<ObservedPortIo> m_wirePort;
    std::unique_ptr<ObservedI2cBus> m_wireBus;
    std::unique_ptr<FourBitPort> m_fourBit;
    std::unique_ptr<BackpackPort> m_backpack;
    ModuleWiring m_wiring;
};
