#pragma once

#include "platform/PortObserver.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One port access as the timeline keeps it.
struct BusEvent {
    std::uint64_t micros = 0;
    std::uint16_t address = 0;
    std::uint8_t value = 0;
    bool read = false;
    bool operator==(const BusEvent &) const = default;
};

// Keeps the port traffic in memory for the bus timeline: every write, and a
// read only when it returns something else than the last read of the same
// address (the monitor polls back to back). Each event is packed into 8
// bytes, and the ring grows in chunks as events arrive, so that memory
// follows what was recorded, up to a limit: once full, each new event drops
// the oldest. Events are numbered from the first one ever recorded, so a
// reader can tell what it has already seen and what the ring has dropped
// since.
class BusRecorder : public PortObserver {
public:
    // 16 M events: 128 MiB once full.
    static constexpr std::size_t DefaultCapacity = std::size_t(1) << 24;
    static constexpr std::size_t BytesPerEvent = sizeof(std::uint64_t);
    // The packed time's range, 2^48 µs: about 8.9 years.
    static constexpr std::uint64_t MaxMicros = (std::uint64_t(1) << 48) - 1;

    // The capacity is rounded up to a power of two.
    explicit BusRecorder(std::size_t capacity = DefaultCapacity);
    ~BusRecorder() override;

    void portAccessed(const PortAccess &access) override;
    void record(const BusEvent &event)
    {
        const std::uint64_t index = m_total & m_mask;
        std::uint64_t *chunk = m_chunks[index >> m_chunkShift].get();
        if (!chunk) [[unlikely]]
            chunk = addChunk(index >> m_chunkShift);
        chunk[index & m_chunkMask] = pack(event);
        ++m_total;
    }
    void clear();

    std::size_t capacity() const { return m_mask + 1; }
    // What the chunks allocated so far take.
    std::size_t allocatedBytes() const;
    // Number of the next event; also how many were ever recorded.
    std::uint64_t end() const { return m_total; }
    // Number of the oldest event still held.
    std::uint64_t begin() const { return m_total > capacity() ? m_total - capacity() : 0; }
    bool empty() const { return m_total == 0; }
    // begin() <= number < end()
    BusEvent at(std::uint64_t number) const
    {
        const std::uint64_t index = number & m_mask;
        return unpack(m_chunks[index >> m_chunkShift][index & m_chunkMask], number);
    }

    // at(number).micros alone, for the searches by time.
    std::uint64_t microsAt(std::uint64_t number) const
    {
        const std::uint64_t index = number & m_mask;
        return m_chunks[index >> m_chunkShift][index & m_chunkMask] >> TimeShift;
    }

    // The first event held at or after micros (end() if none), assuming
    // times that never go back.
    std::uint64_t lowerBound(std::uint64_t micros) const;

private:
    // An event's 64 bits: the time in microseconds (48), the address's
    // place in the table of addresses seen (7), the read flag and the value.
    static constexpr unsigned AddressBits = 7;
    static constexpr unsigned TimeShift = 16;
    static constexpr std::uint16_t StrayAddress = (1u << AddressBits) - 1;

    std::uint64_t pack(const BusEvent &event)
    {
        const std::uint64_t micros = event.micros < MaxMicros ? event.micros : MaxMicros;
        return micros << TimeShift | std::uint64_t(addressIndex(event.address)) << 9 |
               std::uint64_t(event.read) << 8 | event.value;
    }
    BusEvent unpack(std::uint64_t packed, std::uint64_t number) const;
    std::uint16_t addressIndex(std::uint16_t address)
    {
        // Almost every event is at the address of the one before it, or at
        // one of a port's three registers.
        for (std::uint16_t i = 0; i < m_addresses.size(); ++i)
            if (m_addresses[i] == address)
                return i;
        return newAddress(address);
    }
    std::uint16_t newAddress(std::uint16_t address);
    std::uint64_t *addChunk(std::size_t chunk);

    struct ChunkRelease {
        std::size_t bytes = 0;
        void operator()(std::uint64_t *chunk) const;
    };
    std::vector<std::unique_ptr<std::uint64_t[], ChunkRelease>> m_chunks;
    std::uint64_t m_mask = 0;
    unsigned m_chunkShift = 0;
    std::uint64_t m_chunkMask = 0;
    std::uint64_t m_total = 0;
    std::vector<std::uint16_t> m_addresses;
    // The addresses beyond the table's room, by event number: a program
    // that chose a new port base forty times.
    std::map<std::uint64_t, std::uint16_t> m_strayAddresses;
    // Last value read per address in the table; -1 until the first read.
    std::array<std::int16_t, StrayAddress> m_lastRead;
};
