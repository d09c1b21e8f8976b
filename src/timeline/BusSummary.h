#pragma once

#include "timeline/BusColumns.h"

#include <cstdint>
#include <vector>

class BusRecorder;
struct BusEvent;

// The lines of one port summarised over blocks of events, level by level:
// level k holds, for each run of 2^k events, which lines were seen low and
// which high, whether the byte changed, and the last values written. It is
// fed as events are decoded, and lets a row of columns be made from a few
// blocks per column, however many events each column covers: a repaint
// costs in proportion to the pixels, not to what was recorded. The blocks
// form rings beside the recorder's, so they are dropped with its events.
class BusSummary {
public:
    // The finest level: blocks of 16 events, one byte of summary for every
    // two events recorded.
    static constexpr unsigned FinestLevel = 4;

    BusSummary(const BusRecorder &recorder, std::uint16_t base);

    std::uint16_t base() const { return m_base; }
    // Event number `number` as the recorder holds it, in order from start().
    void feed(std::uint64_t number, const BusEvent &event);
    // Forgets everything; the next event fed is number `first`.
    void start(std::uint64_t first, std::uint16_t base);
    // Events before this were fed.
    std::uint64_t fedEnd() const { return m_next; }

    // As BusColumns::columns, from the blocks where they cover a column's
    // events, and from the events themselves at the edges and for events
    // not fed yet.
    std::vector<BusColumn> columns(const ColumnSpan &span) const;

    // What a run of events did to the lines: seen holds the levels and the
    // change that the events themselves brought (not those held before).
    struct Block {
        BusColumn seen;
        PortLines last;
        bool wroteData = false;
        bool wroteControl = false;
    };

private:
    static void add(Block &block, PortLines &lines, const BusEvent &event, std::uint16_t base);
    static void add(Block &block, PortLines &lines, const Block &later);
    void store(unsigned level, std::uint64_t index, const Block &block);
    // Level's block number index, if it was made and its events are held.
    const Block *stored(unsigned level, std::uint64_t index) const;
    // Events [from, to) in order, as the largest blocks that cover them
    // (visit(block, first event)) or one by one (visit(nullptr, event)).
    template <typename Visit> void cover(std::uint64_t from, std::uint64_t to, Visit visit) const;
    // Events [from, to) into block, from the largest blocks that cover them.
    void addRange(Block &block, PortLines &lines, std::uint64_t from, std::uint64_t to) const;

    const BusRecorder &m_recorder;
    std::uint16_t m_base = 0;
    std::uint64_t m_first = 0; // the first event fed since start()
    std::uint64_t m_next = 0;
    PortLines m_lines; // as the events fed left them
    Block m_current;   // the finest block being filled
    // m_levels[i] is level FinestLevel + i: a ring of capacity >> level
    // blocks, grown as they are made.
    std::vector<std::vector<Block>> m_levels;
};
