#pragma once

#include "platform/GpioCalls.h"
#include "platform/GpioLines.h"
#include "platform/PortIo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The module's pins on the lines of a GPIO chip, driven as the PC port's
// pins would drive them: the data register's bits on D0-D7 (those that have
// a line), E from control bit 2 and RS from control bit 3, inverted as the
// port inverts it; R/W, when it has a line, stays low. The lines answer at
// every port base, as there is one module. The 4-bit wiring works on top as
// on a parallel port.
//
// A write sets the lines in one call, and only when one changes level. The
// lines change far faster than a port write's microsecond, so each change
// waits for the HD44780's write timing, timed from the previous one; where
// a write would change E together with RS or data, E rises after them and
// falls before them. The widths are the older HD44780's at 5 V, which cover
// the HD44780U and its clones.
class GpioPortIo : public PortIo {
public:
    static constexpr std::int64_t EnableHighNs = 450;   // E high, rise to fall
    static constexpr std::int64_t EnableCycleNs = 1000; // E rise to rise
    // RS and data steady before E rises (address set-up, 140 ns) and data
    // before it falls (data set-up, 195 ns).
    static constexpr std::int64_t SetupNs = 200;
    static constexpr std::int64_t HoldNs = 20; // RS and data steady after E falls

    using FailureReport = std::function<void(const std::string &message)>;

    // Requests the lines as outputs, all low, under the program's name;
    // they are released when it is destroyed.
    GpioPortIo(std::unique_ptr<GpioChip> chip, std::string path, const GpioLines &lines,
               const GpioCalls &calls);
    ~GpioPortIo() override;
    GpioPortIo(const GpioPortIo &) = delete;
    GpioPortIo &operator=(const GpioPortIo &) = delete;

    // The consumer name the lines are requested under.
    static constexpr const char *Consumer = "tavelo";

    // Requests the lines; false with errno set when they cannot be had.
    bool request();
    // "/dev/gpiochip0 (pinctrl-bcm2711), rs=25,e=24,d4=23,d5=17,d6=18,d7=22"
    std::string description() const;
    const GpioLines &lines() const { return m_lines; }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;
    // After a failed write the lines are set again from the next one on.
    void portChosen() override;
    // Told once when the lines cannot be set; from then on nothing is set
    // until the port is chosen again.
    void setFailureReport(FailureReport report) { m_report = std::move(report); }

private:
    std::uint32_t levelsFor(std::uint8_t data, std::uint8_t control) const;
    void drive(std::uint32_t levels);
    void step(std::uint32_t levels);

    std::unique_ptr<GpioChip> m_chip;
    std::string m_path;
    GpioLines m_lines;
    GpioCalls m_calls;
    FailureReport m_report;
    // The request's lines in order, and which register bit drives each.
    std::vector<unsigned> m_offsets;
    std::uint32_t m_dataMask[8] = {};
    std::uint32_t m_enableMask = 0;
    std::uint32_t m_selectMask = 0;
    std::vector<int> m_buffer;

    std::uint8_t m_data = 0;
    std::uint8_t m_control = 0;
    std::int64_t m_levels = -1; // the lines as last set; -1 unknown
    bool m_failed = false;
    std::int64_t m_enableRose;
    std::int64_t m_enableFell;
    std::int64_t m_othersChanged;
};
