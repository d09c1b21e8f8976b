#pragma once

#include "bridge/BridgeFrame.h"
#include "bridge_protocol.h"

#include <cstdint>
#include <string>
#include <vector>

// The board's side of the protocol, for the tests' fake boards.

struct BridgeOp {
    std::uint8_t code = 0;
    unsigned argument = 0; // the value, the register, or the pause
};

// A run's operations in order; the list ends at one that is unknown or cut short.
inline std::vector<BridgeOp> bridgeOps(const std::vector<std::uint8_t> &payload)
{
    std::vector<BridgeOp> ops;
    for (std::size_t i = 0; i < payload.size();) {
        const std::uint8_t size = bridge_op_size(payload[i]);
        if (size == 0 || i + size > payload.size())
            break;
        BridgeOp op{payload[i], payload[i + 1]};
        if (size == 3)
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
