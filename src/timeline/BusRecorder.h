#pragma once

#include "platform/PortObserver.h"

#include <cstdint>
#include <vector>

// One port access as the timeline keeps it.
struct BusEvent {
    std::uint64_t micros = 0;
    std::uint16_t address = 0;
    std::uint8_t value = 0;
    bool read = false;
};

// Keeps the port traffic in memory for the bus timeline: every write, and a
// read only when it returns something else than the last read of the same
// address (the monitor polls back to back). A ring of fixed size: once full,
// each new event drops the oldest. Events are numbered from the first one
// ever recorded, so a reader can tell what it has already seen and what the
// ring has dropped since.
class BusRecorder : public PortObserver {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t(1) << 20;

    // The capacity is rounded up to a power of two.
    explicit BusRecorder(std::size_t capacity = DefaultCapacity);

    void portAccessed(const PortAccess &access) override;
    void record(const BusEvent &event)
    {
        m_ring[m_total & m_mask] = event;
        ++m_total;
    }
    void clear();

    std::size_t capacity() const { return m_ring.size(); }
    // Number of the next event; also how many were ever recorded.
    std::uint64_t end() const { return m_total; }
    // Number of the oldest event still held.
    std::uint64_t begin() const { return m_total > m_ring.size() ? m_total - m_ring.size() : 0; }
    bool empty() const { return m_total == 0; }
    // begin() <= number < end()
    const BusEvent &at(std::uint64_t number) const { return m_ring[number & m_mask]; }

    // The first event held at or after micros (end() if none), assuming
    // times that never go back.
    std::uint64_t lowerBound(std::uint64_t micros) const;

private:
    std::vector<BusEvent> m_ring;
    std::uint64_t m_mask = 0;
    std::uint64_t m_total = 0;
    // Last value read per address; -1 until the first read.
    std::vector<std::int16_t> m_lastRead;
};
