#pragma once

#include "bridge/BridgePortIo.h"
#include "platform/I2cBus.h"

#include <functional>
#include <optional>
#include <string>

// The I2C bus of a bridge board: its TWI as bus master, A4 SDA and A5 SCL.
// Writes go out in the bridge's runs, between its writes and pauses, so
// that the board times the waits between them; a write is not answered on
// its own, or the line's round trip would set the pace. A failure that the
// board reports is given by the next write, or by finish(), and held until
// reconnect(); the board itself writes nothing after it until then.
class BridgeI2cBus : public I2cBus {
public:
    enum class Clock { Standard, Fast }; // 100 kHz, 400 kHz

    BridgeI2cBus(BridgePortIo &bridge, Clock clock = Clock::Standard);
    ~BridgeI2cBus() override;

    // Why the board has no I2C bus, one line; empty when its firmware has one.
    static std::string lacking(const BridgePortIo &bridge);

    // Whether a device answers at address, waiting for the board; Written
    // when one does, else as a write would fail, lastError() saying why.
    Result probe(std::uint8_t address);

    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override;
    Result finish() override;
    std::string lastError() const override { return m_lastError; }
    std::string name() const override;
    void reconnect() override;

    // Told at the next turn of the event loop once the board has reported a
    // failed write, so that it is said without waiting for the next write:
    // finish() gives it.
    void setFailureNoticed(std::function<void()> noticed) { m_noticed = std::move(noticed); }

private:
    void heard(const BridgePortIo::I2cFailure &failure);
    Result given();
    void chooseClock();

    BridgePortIo &m_bridge;
    Clock m_clock;
    int m_clockChosenOn = -1; // the bridge's connection that has the clock
    std::optional<BridgePortIo::I2cFailure> m_failure;
    std::function<void()> m_noticed;
    std::string m_lastError;
};
