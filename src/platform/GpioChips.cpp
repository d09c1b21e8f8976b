#include "platform/GpioChips.h"

#include "platform/DeviceNodes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view NodePrefix = "/dev/gpiochip";

// Why a chip could not be opened, without its name.
std::string openFailure(int error)
{
    if (error == EACCES || error == EPERM)
        return "permission denied; add yourself to the gpio group (sudo adduser $USER gpio, "
               "then log in again)";
    if (error == ENOTTY)
        return "not a GPIO chip";
    return std::strerror(error);
}

std::string pinText(const GpioLines::Pin &pin)
{
    return "line " + std::to_string(pin.line) + " (" + pin.name + ")";
}

// Why the lines could not be had: the first that another holds, by name.
std::string requestFailure(const std::string &path, int error, GpioChip &chip,
                           const GpioLines &lines)
{
    if (error == EBUSY) {
        for (const GpioLines::Pin &pin : lines.pins()) {
            if (const auto holder = chip.holder(unsigned(pin.line))) {
                return path + ": " + pinText(pin) + " is in use by " +
                       (holder->empty() ? "another program or a kernel driver"
                                        : "\"" + *holder + "\"");
            }
        }
    }
    if (error == EACCES || error == EPERM)
        return path + ": " + openFailure(error);
    return path + ": cannot take the lines " + gpioLinesText(lines) + ": " + std::strerror(error);
}

} // namespace

bool isGpioChipPath(const std::string &path)
{
    return DeviceNodes::number(path, NodePrefix) >= 0;
}

OpenedGpioPort openGpioPort(const std::string &path, const GpioLines &lines, const GpioCalls &calls)
{
    OpenedGpioPort opened;
    if (!isGpioChipPath(path)) {
        opened.error = path + ": a GPIO chip is given as gpio:/dev/gpiochipN";
        return opened;
    }
    std::unique_ptr<GpioChip> chip = calls.openChip(path);
    if (!chip) {
        const int error = errno;
        opened.error = DeviceNodes::missing(error)
                           ? "no GPIO chip " + path + " (--list-ports lists them)"
                           : path + ": " + openFailure(error);
        return opened;
    }
    const unsigned count = chip->lineCount();
    for (const GpioLines::Pin &pin : lines.pins()) {
        if (unsigned(pin.line) >= count) {
            opened.error = path + " has " + std::to_string(count) + " lines (0 to " +
                           std::to_string(int(count) - 1) + "): " + pin.name + "=" +
                           std::to_string(pin.line) + " is not one of them";
            return opened;
        }
    }
    GpioChip &held = *chip;
    auto io = std::make_unique<GpioPortIo>(std::move(chip), path, lines, calls);
    if (!io->request()) {
        const int error = errno;
        opened.error = requestFailure(path, error, held, lines);
        return opened;
    }
    opened.io = std::move(io);
    return opened;
}

std::vector<std::string> listGpioChips(const GpioCalls &calls)
{
    const std::vector<std::string> chips = DeviceNodes::inOrder(calls.chipPaths(), NodePrefix);

    std::vector<std::string> lines;
    if (chips.empty())
        lines.push_back("none: no /dev/gpiochipN");
    for (const std::string &path : chips) {
        std::string line = "gpio:" + path + "  ";
        const std::unique_ptr<GpioChip> chip = calls.openChip(path);
        if (!chip) {
            lines.push_back(line + openFailure(errno));
            continue;
        }
        const std::string label = chip->label();
        if (!label.empty())
            line += label + ", ";
        const unsigned count = chip->lineCount();
        lines.push_back(line + std::to_string(count) + (count == 1 ? " line" : " lines"));
    }
    return lines;
}
