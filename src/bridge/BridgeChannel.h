#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The line to a bridge device: a serial port, or in the tests a fake device
// or an emulated microcontroller. Time is the channel's own: a receive that
// returns nothing has waited its whole timeout.
class BridgeChannel {
public:
    virtual ~BridgeChannel() = default;
    // False, with the reason, when the line is gone.
    virtual bool send(const std::vector<std::uint8_t> &bytes, std::string *error) = 0;
    // Appends what arrives within timeoutMs to bytes; false when the line is gone.
    virtual bool receive(std::vector<std::uint8_t> *bytes, int timeoutMs, std::string *error) = 0;
};
