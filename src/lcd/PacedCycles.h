#pragma once

#include <cstdint>
#include <optional>

class LcdLink;

// Where a bus cycle may pause for its delay; a caller names the set it uses.
enum PausePoint : unsigned {
    NoPause = 0,
    PauseAfterByte = 1,    // data written, Enable not yet raised
    PauseWhileEnabled = 2, // Enable high
    PauseAfterLatch = 4,   // Enable dropped
    AllPauses = 7,
};
using Pauses = unsigned;

// The four bus cycles at the pause points a caller chose, each pause as long
// as one delay: the link's step delay as it stands at that very pause
// (LcdLink::cycles), or a length of the caller's own (LcdLink::cyclesPacedBy),
// for a window that keeps its copy of the delay. Obtained from the link and
// used at once: link.cycles(PauseAfterByte).data('A').
class PacedCycles {
public:
    // The byte on the data register, then a strobe that latches it.
    void instruction(std::uint8_t byte) const;
    void data(std::uint8_t byte) const;
    // Only the strobe: latches whatever byte the data register holds.
    void strobeInstruction() const;
    void strobeData() const;

private:
    friend class LcdLink;
    PacedCycles(LcdLink &link, Pauses pauses, std::optional<float> delayMs)
        : m_link(link)
        , m_pauses(pauses)
        , m_delayMs(delayMs)
    {}
    const float &delayMs() const;

    LcdLink &m_link;
    Pauses m_pauses;
    // Nothing: the link's step delay.
    std::optional<float> m_delayMs;
};
