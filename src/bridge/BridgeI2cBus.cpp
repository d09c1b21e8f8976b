/*
 * Hands I2C writes to the bridge without waiting for their outcome, so Written from write() means
 * passed on, not acknowledged. The board's failure arrives later through heard(), which stores it;
 * write() and finish() then turn it into a result and an error text. It stays until reconnect()
 * clears it, so further writes are refused with the same failure.
 */
#include "bridge/BridgeI2cBus.h"

#include "bridge_protocol.h"
#include "platform/I2cDevBus.h"

#include <QCoreApplication>
#include <QTimer>

BridgeI2cBus::BridgeI2cBus(BridgePortIo &bridge, Clock clock)
    : m_bridge(bridge)
    , m_clock(clock)
{
    m_bridge.setI2cFailureHeard(
        [this](const BridgePortIo::I2cFailure &failure) { heard(failure); });
}

BridgeI2cBus::~BridgeI2cBus()
{
    // The handler holds this object's address, so it must go before the object does; the bridge
    // has to outlive the bus.
    m_bridge.setI2cFailureHeard({});
}

std::string BridgeI2cBus::name() const
{
    return m_bridge.device() + " (the bridge's I2C bus)";
}

void BridgeI2cBus::heard(const BridgePortIo::I2cFailure &failure)
{
    // The board tells only its first; a later one would be from before
    // reconnect().
    if (m_failure)
        return;
    m_failure = failure;
    // Left to the event loop, so that a callback which calls finish() does not run inside the
    // bridge's own report. With no application object, as in the --print run, the failure waits
    // for the next write() or finish().
    if (m_noticed && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [noticed = m_noticed] { noticed(); });
}

// Needs m_failure to be set, and leaves it set.
I2cBus::Result BridgeI2cBus::given()
{
    const std::string address = i2cAddressText(m_failure->address);
    switch (m_failure->outcome) {
    case BRIDGE_I2C_ADDRESS_NACK:
        m_lastError = "no device answers at " + address + " on " + name();
        return Result::NoAnswer;
    case BRIDGE_I2C_DATA_NACK:
        // The count of acknowledged bytes is turned into a position: after 3 acknowledged bytes,
        // byte 4 was refused.
        m_lastError = "the device at " + address + " on " + name() + " refused byte " +
                      std::to_string(m_failure->acked + 1) + " of a write";
        return Result::Failed;
    default:
        m_lastError = name() + ": the bus is held or does not let go (are the 4.7 kOhm "
                               "pull-ups on A4 and A5?)";
        return Result::Failed;
    }
}

void BridgeI2cBus::chooseClock()
{
    // A board that was greeted anew starts with its I2C master off.
    if (m_clockChosenOn == m_bridge.connections())
        return;
    m_bridge.i2cClock(m_clock == Clock::Fast ? BRIDGE_I2C_400KHZ : BRIDGE_I2C_100KHZ);
    // Kept per connection, so the clock is sent once on each and again after the bridge has
    // reconnected.
    m_clockChosenOn = m_bridge.connections();
}

std::string BridgeI2cBus::lacking(const BridgePortIo &bridge)
{
    if (bridge.hasI2c())
        return {};
    return bridge.device() + ": the bridge board's firmware is version " +
           std::to_string(bridge.identity().version) +
           " and has no I2C; flash this program's firmware (make firmware)";
}

I2cBus::Result BridgeI2cBus::write(std::uint8_t address, std::span<const std::uint8_t> bytes)
{
    if (!m_bridge.hasI2c()) {
        m_lastError = lacking(m_bridge);
        return Result::Failed;
    }
    // A lost board has said so once; like the port's, these writes go nowhere.
    if (m_bridge.failed())
        return Result::Written;
    if (bytes.size() > BridgePortIo::MaxI2cWrite) {
        m_lastError = name() + ": a write of " + std::to_string(bytes.size()) +
                      " bytes is more than the bridge carries in one (" +
                      std::to_string(BridgePortIo::MaxI2cWrite) + ")";
        return Result::Failed;
    }
    // Comes before the test of m_failure, so that a failure heard during this call stops this
    // write and not just the one after.
    m_bridge.collect();
    if (m_failure)
        return given();
    chooseClock();
    m_bridge.i2cWrite(address, bytes);
    return Result::Written;
}

I2cBus::Result BridgeI2cBus::probe(std::uint8_t address)
{
    // An empty write carries the address alone. Written says only that it was passed on, so
    // finish() must fetch the board's answer.
    const Result result = write(address, {});
    return result == Result::Written ? finish() : result;
}

I2cBus::Result BridgeI2cBus::finish()
{
    if (m_bridge.hasI2c())
        m_bridge.finish();
    return m_failure ? given() : Result::Written;
}

void BridgeI2cBus::reconnect()
{
    m_failure.reset();
    // The clock again, which lets the board write after its failure.
    m_clockChosenOn = -1;
}
