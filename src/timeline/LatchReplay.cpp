#include "timeline/LatchReplay.h"

#include "timeline/BusRecorder.h"

#include <algorithm>

LatchReplay::LatchReplay(std::uint64_t interval)
    : m_interval(std::max<std::uint64_t>(interval, 1))
{
    startOver(true);
}

void LatchReplay::startOver(bool fromPowerOn)
{
    m_snapshots.clear();
    m_head.reset();
    m_next = 0;
    if (fromPowerOn) {
        m_head.emplace();
        m_snapshots.push_back({0, *m_head});
    }
}

void LatchReplay::apply(Hd44780 &module, std::uint64_t number, const DecodedLatch &latch)
{
    if (!latch.executed || latch.part == LatchPart::HighHalf)
        return;
    // A second per latch: whatever the byte before, the model is idle again,
    // and the decoder has already said which bytes the module took.
    const std::uint64_t timeUs = (number + 1) * 1'000'000;
    if (module.fourBitInterface()) {
        module.latch(latch.isData, latch.value & 0xF0, timeUs);
        module.latch(latch.isData, std::uint8_t(latch.value << 4), timeUs);
    } else {
        module.latch(latch.isData, latch.value, timeUs);
    }
}

void LatchReplay::follow(const RecordingReader &reader, const RecordingReader::Changes &changes)
{
    const LatchDecoder &decoder = reader.decoder();
    if (changes.restarted)
        startOver(reader.recorder().begin() == 0);
    const std::uint64_t first = decoder.firstNumber();
    const std::uint64_t end = first + decoder.latches().size();
    // Latches dropped before they were taken in break the chain.
    if (m_next < first) {
        m_head.reset();
        m_next = first;
    }
    for (; m_next < end; ++m_next) {
        if (!m_head)
            continue;
        apply(*m_head, m_next, decoder.latches()[m_next - first]);
        if ((m_next + 1) % m_interval == 0)
            m_snapshots.push_back({m_next + 1, *m_head});
    }
    while (!m_snapshots.empty() && m_snapshots.front().number < first)
        m_snapshots.pop_front();
}

std::optional<Hd44780> LatchReplay::after(const LatchDecoder &decoder, std::uint64_t number) const
{
    const std::uint64_t first = decoder.firstNumber();
    if (number < first || number >= m_next || number >= first + decoder.latches().size())
        return std::nullopt;
    if (m_head && number + 1 == m_next)
        return m_head;
    const auto later = std::upper_bound(
        m_snapshots.begin(), m_snapshots.end(), number + 1,
        [](std::uint64_t at, const Snapshot &snapshot) { return at < snapshot.number; });
    if (later == m_snapshots.begin())
        return std::nullopt;
    const Snapshot &from = *std::prev(later);
    if (from.number < first)
        return std::nullopt;
    Hd44780 module = from.module;
    for (std::uint64_t at = from.number; at <= number; ++at)
        apply(module, at, decoder.latches()[at - first]);
    return module;
}
