/*
 * Routes port accesses to the wiring in force and hands settings, observers and retries on to the
 * port objects behind it. Those are built in the constructor for each bus that exists, whatever
 * the wiring, and write through observed wrappers; setWiring() chooses between them later and
 * makes them forget the module's state. Calls for a side that is absent do nothing, and reads
 * there give 0xFF.
 */
#include "wiring/WiringAdapter.h"

WiringAdapter::WiringAdapter(PortIo *parallel, I2cBus *bus, WirePause pause)
    : m_parallel(parallel)
{
    // Without an observer, a clock is never read.
    const MicrosClock wireTime = [this] { return m_wireClock ? m_wireClock() : 0; };
    if (parallel) {
        // wireTime looks m_wireClock up at each call, so a clock handed to observeWire() later
        // still takes effect.
        m_wirePort = std::make_unique<ObservedPortIo>(*parallel, wireTime);
        m_fourBit = std::make_unique<FourBitPort>(*m_wirePort, pause);
    }
    if (bus) {
        m_wireBus = std::make_unique<ObservedI2cBus>(*bus, wireTime);
        m_backpack = std::make_unique<BackpackPort>(*m_wireBus, pause);
    }
}

WiringAdapter::~WiringAdapter() = default;

void WiringAdapter::setWiring(const ModuleWiring &wiring)
{
    m_wiring = wiring;
    if (m_fourBit)
        m_fourBit->forget();
    if (m_backpack) {
        m_backpack->forget();
        m_backpack->setWiring(wiring);
    }
}

void WiringAdapter::setBacklight(bool on)
{
    if (m_backpack && m_wiring.kind == ModuleWiring::Kind::Backpack)
        m_backpack->setBacklight(on);
}

void WiringAdapter::setFailureReport(BackpackPort::FailureReport report)
{
    if (m_backpack)
        m_backpack->setFailureReport(std::move(report));
}

void WiringAdapter::finish()
{
    if (m_backpack && m_wiring.kind == ModuleWiring::Kind::Backpack)
        m_backpack->finish();
}

void WiringAdapter::observeWire(MicrosClock clock, PortObserver *port, I2cObserver *bus)
{
    m_wireClock = std::move(clock);
    if (port && m_wirePort)
        m_wirePort->addObserver(port);
    if (bus && m_wireBus)
        m_wireBus->addObserver(bus);
}

void WiringAdapter::stopObservingWire(PortObserver *port, I2cObserver *bus)
{
    if (port && m_wirePort)
        m_wirePort->removeObserver(port);
    if (bus && m_wireBus)
        m_wireBus->removeObserver(bus);
}

void WiringAdapter::writeWired(std::uint16_t address, std::uint8_t value)
{
    if (m_wiring.kind == ModuleWiring::Kind::FourBit) {
        if (m_fourBit)
            m_fourBit->write(address, value);
    } else if (m_backpack) {
        m_backpack->write(address, value);
    }
}

std::uint8_t WiringAdapter::read(std::uint16_t address)
{
    if (m_wiring.kind == ModuleWiring::Kind::Backpack)
        return m_backpack ? m_backpack->read(address) : 0xFF;
    // The 4-bit wiring reads the port directly too: finishByte() has put the program's byte back
    // in the data register.
    return m_parallel ? m_parallel->read(address) : 0xFF;
}

void WiringAdapter::portChosen()
{
    if (m_parallel)
        m_parallel->portChosen();
    // Done under any wiring, unlike setBacklight() and finish().
    if (m_backpack)
        m_backpack->retry();
}
