#include "sim/SimulatedBackpack.h"

#include "sim/Hd44780.h"

namespace {

bool high(std::uint8_t outputs, int pin)
{
    return (outputs >> pin) & 1;
}

} // namespace

SimulatedBackpack::SimulatedBackpack(Hd44780 &controller, MicrosClock clock)
    : m_controller(controller)
    , m_clock(std::move(clock))
{
    m_wiring.kind = ModuleWiring::Kind::Backpack;
}

void SimulatedBackpack::setWiring(const ModuleWiring &wiring)
{
    m_wiring = wiring;
    m_outputs = 0xFF;
}

bool SimulatedBackpack::backlightOn() const
{
    return high(m_outputs, m_wiring.pins.backlight);
}

std::uint8_t SimulatedBackpack::dataLines(std::uint8_t outputs) const
{
    std::uint8_t lines = 0x0F;
    for (std::size_t line = 0; line < m_wiring.pins.data.size(); ++line)
        if (high(outputs, m_wiring.pins.data[line]))
            lines |= std::uint8_t(0x10 << line);
    return lines;
}

I2cBus::Result SimulatedBackpack::write(std::uint8_t address, std::span<const std::uint8_t> bytes)
{
    if (address != m_wiring.address)
        return Result::NoAnswer;
    const std::uint64_t now = m_clock ? m_clock() : 0;
    const ModuleWiring::BackpackPins &pins = m_wiring.pins;
    for (const std::uint8_t outputs : bytes) {
        const bool enableFalls = high(m_outputs, pins.e) && !high(outputs, pins.e);
        m_outputs = outputs;
        // R/W high would make the module drive the bus: it takes nothing.
        if (enableFalls && !high(outputs, pins.rw))
            m_controller.latch(high(outputs, pins.rs), dataLines(outputs), now);
    }
    return Result::Written;
}
