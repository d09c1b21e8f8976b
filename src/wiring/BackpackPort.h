#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/I2cBus.h"
#include "wiring/FourBitProtocol.h"
#include "wiring/WirePause.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A module behind an I2C backpack: a PCF8574 whose eight outputs drive RS,
// R/W, E, the backlight and DB7-DB4. The program's registers are kept here;
// when its E falls, the byte goes out as one I2C write per stretch of the
// plan without a wait, two bytes per nibble (E raised, E dropped) and one
// before them, E low, whenever RS or R/W changes, so that they are set up
// before E rises. The backpack answers at every port base, as there is one.
class BackpackPort {
public:
    using FailureReport = std::function<void(const std::string &message)>;

    BackpackPort(I2cBus &bus, WirePause pause);

    void setWiring(const ModuleWiring &wiring);
    // Written at once: the outputs as they stand with the backlight's bit.
    void setBacklight(bool on);
    // Told once for each loss of the backpack; from then on nothing is
    // written until retry().
    void setFailureReport(FailureReport report) { m_report = std::move(report); }
    bool failed() const { return m_failed; }
    void retry();
    // Waits for the writes a bus took ahead of their transfer; a failure
    // among them is reported as any other.
    void finish();
    // Another wiring was chosen: the module's state is unknown again.
    void forget();

    void write(std::uint16_t address, std::uint8_t value);
    std::uint8_t read(std::uint16_t address) const;

    // The expander's output byte for a nibble, E low.
    std::uint8_t outputs(bool isData, std::uint8_t nibble) const;

private:
    void sendByte(bool isData, std::uint8_t byte);
    void addNibble(bool isData, std::uint8_t nibble);
    bool flush();
    void failWith(I2cBus::Result result);

    I2cBus &m_bus;
    WirePause m_pause;
    FailureReport m_report;
    ModuleWiring m_wiring;
    bool m_backlight = true;
    bool m_failed = false;
    std::uint8_t m_data = 0;
    std::uint8_t m_control = 0;
    int m_lastOutputs = -1; // what the expander drives; -1 unknown
    std::vector<std::uint8_t> m_pending;
    FourBitProtocol m_protocol;
};
