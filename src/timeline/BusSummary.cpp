#include "timeline/BusSummary.h"

#include "timeline/BusRecorder.h"
#include "timeline/TimeSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>

BusSummary::BusSummary(const BusRecorder &recorder, std::uint16_t base)
    : m_recorder(recorder)
    , m_base(base)
{
    const auto top = unsigned(std::countr_zero(recorder.capacity()));
    for (unsigned level = FinestLevel; level <= top; ++level)
        m_levels.emplace_back();
}

void BusSummary::start(std::uint64_t first, std::uint16_t base)
{
    m_base = base;
    m_first = first;
    m_next = first;
    m_lines = {};
    m_current = {};
    for (auto &level : m_levels)
        level.clear();
}

void BusSummary::add(Block &block, PortLines &lines, const BusEvent &event, std::uint16_t base)
{
    switch (BusColumns::add(block.seen, lines, event, base)) {
    case BusColumns::Written::Data:
        block.wroteData = true;
        break;
    case BusColumns::Written::Control:
        block.wroteControl = true;
        break;
    case BusColumns::Written::Nothing:
        return;
    }
    block.last = lines;
}

void BusSummary::add(Block &block, PortLines &lines, const Block &later)
{
    block.seen.dataLow |= later.seen.dataLow;
    block.seen.dataHigh |= later.seen.dataHigh;
    block.seen.controlLow |= later.seen.controlLow;
    block.seen.controlHigh |= later.seen.controlHigh;
    block.seen.dataChanged |= later.seen.dataChanged;
    if (later.wroteData)
        lines.data = later.last.data;
    if (later.wroteControl)
        lines.control = later.last.control;
    block.wroteData |= later.wroteData;
    block.wroteControl |= later.wroteControl;
    block.last = lines;
}

void BusSummary::feed(std::uint64_t number, const BusEvent &event)
{
    if (number != m_next)
        start(number, m_base);
    add(m_current, m_lines, event, m_base);
    ++m_next;
    if (m_next & ((std::uint64_t(1) << FinestLevel) - 1))
        return;
    // A finest block is complete; each completed pair makes one a level up.
    std::uint64_t index = (m_next >> FinestLevel) - 1;
    Block block = m_current;
    m_current = {};
    if (index << FinestLevel < m_first)
        return;
    for (unsigned level = 0;; ++level) {
        store(level, index, block);
        const Block *left = (index & 1) ? stored(level, index - 1) : nullptr;
        if (!left || level + 1 >= m_levels.size())
            break;
        Block pair = *left;
        PortLines lines = left->last;
        add(pair, lines, block);
        block = pair;
        index >>= 1;
    }
}

void BusSummary::store(unsigned level, std::uint64_t index, const Block &block)
{
    std::vector<Block> &blocks = m_levels[level];
    const std::size_t slots = m_recorder.capacity() >> (FinestLevel + level);
    const std::size_t slot = index & (slots - 1);
    if (slot >= blocks.size())
        blocks.resize(slot + 1);
    blocks[slot] = block;
}

const BusSummary::Block *BusSummary::stored(unsigned level, std::uint64_t index) const
{
    if (level >= m_levels.size())
        return nullptr;
    const unsigned shift = FinestLevel + level;
    const std::uint64_t from = index << shift;
    const std::uint64_t to = (index + 1) << shift;
    if (from < std::max(m_first, m_recorder.begin()) || to > m_next)
        return nullptr;
    const std::vector<Block> &blocks = m_levels[level];
    const std::size_t slot = index & ((m_recorder.capacity() >> shift) - 1);
    return slot < blocks.size() ? &blocks[slot] : nullptr;
}

template <typename Visit>
void BusSummary::cover(std::uint64_t from, std::uint64_t to, Visit visit) const
{
    constexpr std::uint64_t FinestMask = (std::uint64_t(1) << FinestLevel) - 1;
    std::uint64_t n = from;
    while (n < to) {
        if ((n & FinestMask) != 0 || to - n <= FinestMask) {
            visit(nullptr, n);
            ++n;
            continue;
        }
        // The largest block that starts here and ends in the range: as
        // large as n's alignment and the room left allow.
        const unsigned aligned = n == 0 ? 63u : unsigned(std::countr_zero(n));
        const unsigned fits = unsigned(std::bit_width(to - n)) - 1;
        unsigned level = std::min<unsigned>(std::min(aligned, fits) - FinestLevel,
                                            unsigned(m_levels.size()) - 1);
        const Block *block = nullptr;
        // One not made yet (its events not all fed) may have smaller ones.
        for (;; --level) {
            block = stored(level, n >> (FinestLevel + level));
            if (block || level == 0)
                break;
        }
        visit(block, n);
        n += block ? std::uint64_t(1) << (FinestLevel + level) : 1;
    }
}

void BusSummary::addRange(Block &block, PortLines &lines, std::uint64_t from,
                          std::uint64_t to) const
{
    // The blocks lie scattered over the levels: asking for them all first
    // lets their reads overlap instead of waiting for each in turn.
    cover(from, to, [](const Block *stored, std::uint64_t) {
        if (stored)
            __builtin_prefetch(stored);
    });
    cover(from, to, [&](const Block *stored, std::uint64_t n) {
        if (stored)
            add(block, lines, *stored);
        else
            add(block, lines, m_recorder.at(n), m_base);
    });
}

std::vector<BusColumn> BusSummary::columns(const ColumnSpan &span) const
{
    std::vector<BusColumn> result(std::size_t(std::max(span.columns, 0)));
    if (result.empty())
        return result;
    const double first = std::ceil(std::max(span.startUs, 0.0));
    std::uint64_t n = m_recorder.lowerBound(std::uint64_t(first));
    PortLines lines = BusColumns::linesBefore(m_recorder, m_base, n);
    const std::uint64_t end = m_recorder.end();
    const auto timeOf = [this](std::uint64_t number) { return m_recorder.microsAt(number); };
    // Neighbouring columns mostly cover as many events as each other.
    std::uint64_t lastCount = 0;
    for (int c = 0; c < span.columns; ++c) {
        BusColumn &column = result[std::size_t(c)];
        column = BusColumns::holding(lines);
        // The events before the column's end: a time below it, as a whole
        // number of microseconds.
        const double columnEnd = span.startUs + (c + 1) * span.usPerColumn;
        const std::uint64_t next =
            columnEnd <= 0 ? n
                           : firstAtOrAfterNear(n, end, n + lastCount,
                                                std::uint64_t(std::ceil(columnEnd)), timeOf);
        lastCount = next - n;
        Block block;
        addRange(block, lines, n, next);
        n = next;
        column.dataLow |= block.seen.dataLow;
        column.dataHigh |= block.seen.dataHigh;
        column.controlLow |= block.seen.controlLow;
        column.controlHigh |= block.seen.controlHigh;
        column.dataChanged = block.seen.dataChanged;
        column.data = lines.data;
        // Past the last event every column is the same as this one.
        if (n == end) {
            std::fill(result.begin() + c + 1, result.end(), BusColumns::holding(lines));
            break;
        }
    }
    return result;
}
