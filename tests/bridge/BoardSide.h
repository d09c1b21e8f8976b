#pragma once

#include "bridge/BridgeFrame.h"
#include "bridge_protocol.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The board's side of the protocol, for the tests' fake boards.

struct BridgeOp {
    std::uint8_t code = 0;
    unsigned argument = 0; // the value, the register, the pause, the clock or the I2C address
    std::vector<std::uint8_t> bytes; // an I2C write's
};

// A run's operations in order; the list ends at one that is unknown or cut short.
inline std::vector<BridgeOp> bridgeOps(const std::vector<std::uint8_t> &payload)
{
    std::vector<BridgeOp> ops;
    for (std::size_t i = 0; i < payload.size();) {
        const std::uint8_t size = bridge_op_size(
            payload.data() + i, std::uint8_t(std::min<std::size_t>(payload.size() - i, 255)));
        if (size == 0)
            break;
        BridgeOp op{payload[i], payload[i + 1], {}};
        if (op.code == BRIDGE_OP_I2C_WRITE)
            op.bytes.assign(payload.begin() + std::ptrdiff_t(i) + 3,
                            payload.begin() + std::ptrdiff_t(i + size));
        else if (size == 3)
            op.argument |= unsigned(payload[i + 2]) << 8;
        ops.push_back(op);
        i += size;
    }
    return ops;
}

// The answer to a greeting with seq.
inline BridgeFrame bridgeGreeting(std::uint8_t seq, int bufferSize, const std::string &name,
                                  std::uint8_t version = BRIDGE_PROTOCOL_VERSION)
{
    BridgeFrame reply{BRIDGE_HELLO_REPLY,
                      seq,
                      {version, std::uint8_t(bufferSize), std::uint8_t(bufferSize >> 8)}};
    for (char c : name)
        reply.payload.push_back(std::uint8_t(c));
    return reply;
}
