#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One GPIO chip opened through libgpiod, the real one by default. A failure
// is reported as the library does: false with errno set. Tests put a fake
// chip in its place.
class GpioChip {
public:
    virtual ~GpioChip() = default; // releases the lines and closes the chip

    virtual std::string name() const = 0;  // "gpiochip0"
    virtual std::string label() const = 0; // "pinctrl-bcm2711"
    virtual unsigned lineCount() const = 0;
    // Who holds a line: nothing when it is free, an empty name when its
    // holder gave none.
    virtual std::optional<std::string> holder(unsigned line) = 0;
    // Requests the lines as outputs at the levels given, under consumer, all
    // at once (gpiod_line_request_bulk_output).
    virtual bool requestOutputs(const std::vector<unsigned> &lines, const std::string &consumer,
                                const std::vector<int> &levels) = 0;
    // Sets every requested line, in the order they were requested: libgpiod
    // 1.6 sets a request's lines in one call or not at all.
    virtual bool setLevels(std::span<const int> levels) = 0;
    virtual void release() = 0;
};

struct GpioCalls {
    // gpiod_chip_open: nothing, with errno set, when the chip cannot be opened.
    std::function<std::unique_ptr<GpioChip>(const std::string &path)> openChip;
    // The /dev/gpiochip* device nodes, in no particular order.
    std::function<std::vector<std::string>()> chipPaths;
    // The clock the line changes are timed by, in nanoseconds, and a wait
    // until it reads at least a time: the pulse widths are far shorter than
    // any sleep, so the real one spins.
    std::function<std::int64_t()> nowNs;
    std::function<void(std::int64_t untilNs)> waitUntilNs;

    GpioCalls();
};
