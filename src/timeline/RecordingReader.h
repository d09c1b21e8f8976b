#pragma once

#include "timeline/BusSummary.h"
#include "timeline/LatchDecoder.h"

#include <cstdint>

class BusRecorder;

// Decodes and summarises what the recorder took since the last look, so that
// a window pays only for new events, and only when it looks. If the ring has dropped
// events that were never decoded, it starts over from the oldest one held.
class RecordingReader {
public:
    struct Changes {
        bool restarted = false; // everything decoded anew
        std::size_t latchesDropped = 0;
        std::size_t violationsDropped = 0;
        bool operator==(const Changes &) const = default;
    };

    RecordingReader(const BusRecorder &recorder, std::uint16_t base, int oscillatorKhz);

    const BusRecorder &recorder() const { return m_recorder; }
    const LatchDecoder &decoder() const { return m_decoder; }
    // The port's lines over what was decoded, for drawing.
    const BusSummary &summary() const { return m_summary; }
    // Whether the recorder holds events not decoded yet.
    bool behind() const;

    Changes catchUp();
    // How many times everything was decoded anew: what was prepared from an
    // earlier count no longer follows.
    std::uint64_t restarts() const { return m_restarts; }
    // Decodes everything held again, for another port or oscillator.
    void restart(std::uint16_t base, int oscillatorKhz);

private:
    const BusRecorder &m_recorder;
    LatchDecoder m_decoder;
    BusSummary m_summary;
    std::uint64_t m_next = 0;
    bool m_restart = false;
    std::uint64_t m_restarts = 0;
};
