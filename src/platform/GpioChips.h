#pragma once

#include "platform/GpioCalls.h"
#include "platform/GpioLines.h"
#include "platform/GpioPortIo.h"

#include <memory>
#include <string>
#include <vector>

// Finding and opening the GPIO chips that a module's lines hang on.

// Whether path names a GPIO chip's device node, /dev/gpiochipN. The chip is
// outside input, and only such a node is ever opened.
bool isGpioChipPath(const std::string &path);

struct OpenedGpioPort {
    std::unique_ptr<GpioPortIo> io; // nothing when error says why
    std::string error;              // one line, without the program's name
};

// Opens the chip at path and requests the lines as outputs, all low.
OpenedGpioPort openGpioPort(const std::string &path, const GpioLines &lines,
                            const GpioCalls &calls = GpioCalls());

// One line per chip, by number: "gpio:/dev/gpiochip0  pinctrl-bcm2711, 58
// lines". A chip that cannot be opened says why on its line.
std::vector<std::string> listGpioChips(const GpioCalls &calls = GpioCalls());
