#pragma once

#include "platform/I2cDevBus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Finding and opening the i2c-dev buses that an LCD backpack hangs on.

// Whether path names an i2c-dev node, /dev/i2c-N. The bus is outside input,
// and only such a node is ever opened for writing.
bool isI2cBusPath(const std::string &path);

struct OpenedI2cBus {
    std::unique_ptr<I2cDevBus> bus; // nothing when error says why
    std::string error;              // one line, without the program's name
};

// Opens the bus at path, sets address, and makes sure a device answers there
// by reading one byte from it (writing nothing).
OpenedI2cBus openI2cBackpackBus(const std::string &path, std::uint8_t address,
                                const I2cDevCalls &calls = I2cDevCalls());

// One line per i2c-dev bus, by number: "i2c:/dev/i2c-1  bcm2835 (i2c@7e804000)
// backpack at 0x27". Only the backpack addresses (0x20-0x27, 0x38-0x3F) are
// probed, by reading. A bus that cannot be opened says why on its line.
std::vector<std::string> listI2cBuses(const I2cDevCalls &calls = I2cDevCalls());
