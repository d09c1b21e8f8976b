#pragma once

#include "sim/Hd44780.h"
#include "timeline/RecordingReader.h"

#include <cstdint>
#include <deque>
#include <optional>

// The module as it was right after any decoded latch, rebuilt by replaying
// the latches into a fresh controller model. It follows the reader as it
// decodes, keeping the model whole every few thousand latches, so that a
// replay starts from the nearest copy before the latch. Bytes the decoder
// marks as lost are not applied, as the module did not take them.
//
// Once the ring has dropped events, only latches with a copy at or after the
// oldest latch held can be rebuilt; for the others the state before the
// recording is unknown, and nothing is guessed.
class LatchReplay {
public:
    static constexpr std::uint64_t DefaultInterval = 4096;

    explicit LatchReplay(std::uint64_t interval = DefaultInterval);

    // Takes in what the reader's last catch-up decoded; call after each.
    void follow(const RecordingReader &reader, const RecordingReader::Changes &changes);
    // The module right after the latch numbered number; nothing when that
    // latch is not held or the recording starts later than what it needs.
    std::optional<Hd44780> after(const LatchDecoder &decoder, std::uint64_t number) const;

private:
    // The module before the latch numbered number.
    struct Snapshot {
        std::uint64_t number = 0;
        Hd44780 module;
    };

    static void apply(Hd44780 &module, std::uint64_t number, const DecodedLatch &latch);
    void startOver(bool fromPowerOn);

    std::uint64_t m_interval;
    std::deque<Snapshot> m_snapshots;
    // Before the next latch to take in; nothing while the state is unknown.
    std::optional<Hd44780> m_head;
    std::uint64_t m_next = 0;
};
