#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One frame of the bridge's wire protocol (firmware/bridge/bridge_protocol.h).
struct BridgeFrame {
    std::uint8_t type = 0;
    std::uint8_t seq = 0;
    std::vector<std::uint8_t> payload;
};

// The frame as it goes on the line: sync, type, seq, length, payload, CRC-8.
std::vector<std::uint8_t> encodeBridgeFrame(const BridgeFrame &frame);

// Cuts the bytes that arrive into frames. Bytes outside a frame are passed
// over up to the next sync byte, as after a damaged frame.
class BridgeFrameReader {
public:
    enum class Damage {
        None,
        Checksum, // the CRC does not match
        Length,   // the length is beyond any frame
    };
    struct Result {
        Damage damage = Damage::None;
        BridgeFrame frame; // the frame, or what was read of a damaged one
    };

    void feed(const std::uint8_t *bytes, std::size_t count);
    // The next whole frame, if one has arrived.
    std::optional<Result> next();
    // A frame has begun and not ended: a device that stops now cut it short.
    bool midFrame() const;
    void clear();

private:
    std::vector<std::uint8_t> m_bytes;
};
