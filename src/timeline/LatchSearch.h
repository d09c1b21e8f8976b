#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>

struct DecodedLatch;
class LatchDecoder;

// What the Bus Timeline's Find field looks for among the decoded latches:
// "D 41" a data byte, "I 01" an instruction byte, "I clear" an instruction
// whose words hold "clear", "lost" a byte the controller dropped, "violation"
// a latch that failed any timing check. Case does not matter. A half byte
// on a 4-bit bus is found through the low half that completes it.
class LatchSearch {
public:
    enum class Direction { Next, Previous };

    // Nothing when the text is no query; see usage().
    static std::optional<LatchSearch> parse(const QString &text);
    // One line on what may be typed.
    static QString usage();

    bool matches(const DecodedLatch &latch) const;
    // The number of the nearest matching latch after (or before) the latch
    // numbered from, or from the first (last) latch held when there is none.
    // The search does not wrap: past the last match it finds nothing.
    std::optional<std::uint64_t> find(const std::deque<DecodedLatch> &latches,
                                      std::uint64_t firstNumber, std::optional<std::uint64_t> from,
                                      Direction direction) const;
    std::optional<std::uint64_t> find(const LatchDecoder &decoder,
                                      std::optional<std::uint64_t> from, Direction direction) const;

private:
    enum class Kind { Data, Instruction, InstructionWords, Lost, Violation };

    LatchSearch(Kind kind, std::uint8_t value, QString words = {});

    Kind m_kind;
    std::uint8_t m_value = 0;
    QString m_words; // lower case
};
