/*
 * Turns writes to parallel port registers into output bytes for an I2C expander. write() keeps the
 * data and control registers; when the enable pin falls, sendByte() gets the nibbles from the
 * protocol, addNibble() queues their bytes in m_pending, and flush() hands the queue to the bus as
 * one write. m_lastOutputs carries the state of the lines from one nibble to the next. After a
 * failure m_failed keeps further bytes off the bus until retry().
 */
#include "wiring/BackpackPort.h"

#include "platform/ParallelPort.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

std::uint8_t bit(int output)
{
    return std::uint8_t(1u << output);
}

} // namespace

BackpackPort::BackpackPort(I2cBus &bus, WirePause pause)
    : m_bus(bus)
    , m_pause(std::move(pause))
{}

void BackpackPort::retry()
{
    // The exchange clears the flag and returns its old value, so the bus is reconnected only after
    // a failure.
    if (!std::exchange(m_failed, false))
        return;
    m_bus.reconnect();
}

void BackpackPort::setWiring(const ModuleWiring &wiring)
{
    m_wiring = wiring;
    m_lastOutputs = -1;
}

void BackpackPort::forget()
{
    m_protocol = {};
    m_lastOutputs = -1;
}

std::uint8_t BackpackPort::outputs(bool isData, std::uint8_t nibble) const
{
    const ModuleWiring::BackpackPins &pins = m_wiring.pins;
    std::uint8_t out = 0;
    // data[0] is the pin for the nibble's lowest bit: with pins 4 to 7, nibble 0101 raises pins 4
    // and 6 and gives 0x50.
    for (std::size_t line = 0; line < pins.data.size(); ++line)
        if (nibble & (1u << line))
            out |= bit(pins.data[line]);
    if (isData)
        out |= bit(pins.rs);
    if (m_backlight)
        out |= bit(pins.backlight);
    return out;
}

void BackpackPort::setBacklight(bool on)
{
    m_backlight = on;
    // While the outputs are unknown nothing is sent; the next nibble brings the new light, as
    // addNibble() reads m_backlight.
    if (m_lastOutputs < 0)
        return;
    const std::uint8_t light = bit(m_wiring.pins.backlight);
    // m_lastOutputs keeps the old light bit, which does no harm: addNibble() compares only RS and
    // R/W, and the next call here sets or clears the bit afresh.
    m_pending.push_back(std::uint8_t(on ? (m_lastOutputs | light) : (m_lastOutputs & ~light)));
    flush();
}

std::uint8_t BackpackPort::read(std::uint16_t address) const
{
    return ParallelPort::heldRegister(address, m_data, m_control);
}

void BackpackPort::write(std::uint16_t address, std::uint8_t value)
{
    const auto at = ParallelPort::locate(address);
    if (!at || at->reg == ParallelPort::Status)
        return;
    if (at->reg == ParallelPort::Data) {
        m_data = value;
        return;
    }
    // The old control value must be compared before it is replaced. Only the step from high to low
    // sends, and it sends the data register as it stands then, so the data has to be written
    // first.
    const bool falls = ParallelPort::enablePin(m_control) && !ParallelPort::enablePin(value);
    m_control = value;
    if (falls)
        sendByte(ParallelPort::selectPin(value), m_data);
}

void BackpackPort::addNibble(bool isData, std::uint8_t nibble)
{
    const std::uint8_t light = m_backlight ? bit(m_wiring.pins.backlight) : 0;
    const std::uint8_t readBack = bit(m_wiring.pins.rw);
    // The expander's outputs come up high, E among them, and a byte that
    // drops E makes the module take something: first a busy-flag read,
    // which changes nothing, with R/W kept high while E falls.
    if (m_lastOutputs < 0) {
        m_pending.push_back(std::uint8_t(bit(m_wiring.pins.e) | readBack | light));
        m_pending.push_back(std::uint8_t(readBack | light));
        m_lastOutputs = readBack | light;
    }
    const std::uint8_t out = outputs(isData, nibble);
    // A changed line shows as a set bit in the XOR. Right after the busy-flag read R/W is still
    // high while outputs() leaves it low, so the extra byte goes out then too.
    if ((m_lastOutputs ^ out) & (bit(m_wiring.pins.rs) | readBack))
        m_pending.push_back(out);
    m_pending.push_back(std::uint8_t(out | bit(m_wiring.pins.e)));
    m_pending.push_back(out);
    m_lastOutputs = out;
}

void BackpackPort::sendByte(bool isData, std::uint8_t byte)
{
    const auto plan = m_protocol.plan(isData, byte);
    m_protocol.taken(isData, byte);
    for (const FourBitProtocol::Nibble &nibble : plan) {
        if (nibble.waitBefore > 0) {
            // The queued bytes must be handed over before the pause, or the wait would come ahead
            // of the bytes it has to follow. A failure drops the rest of the byte.
            if (!flush())
                return;
            m_pause(std::chrono::microseconds(nibble.waitBefore));
        }
        addNibble(isData, nibble.value);
    }
    flush();
}

bool BackpackPort::flush()
{
    if (m_pending.empty())
        return true;
    std::vector<std::uint8_t> bytes;
    // The queue is emptied before the result is known, so the bytes of a failed write are not sent
    // again later.
    bytes.swap(m_pending);
    if (m_failed) {
        // addNibble() has noted outputs that never reached the expander, so they become unknown
        // again.
        m_lastOutputs = -1;
        return false;
    }
    const I2cBus::Result result = m_bus.write(m_wiring.address, bytes);
    if (result == I2cBus::Result::Written)
        return true;
    failWith(result);
    return false;
}

void BackpackPort::finish()
{
    if (m_failed)
        return;
    if (const I2cBus::Result result = m_bus.finish(); result != I2cBus::Result::Written)
        failWith(result);
}

void BackpackPort::failWith(I2cBus::Result result)
{
    m_failed = true;
    m_lastOutputs = -1;
    char address[8];
    // Address 39 gives "0x27", five characters with the terminator.
    std::snprintf(address, sizeof address, "0x%02X", m_wiring.address);
    const std::string what = result == I2cBus::Result::NoAnswer
                                 ? "the backpack at " + std::string(address) + " on " +
                                       m_bus.name() + " stopped answering"
                                 : m_bus.lastError();
    if (m_report)
        m_report(what + "; nothing more is written until the port is chosen again");
}
