#include "timeline/BusRecorder.h"

#include "timeline/TimeSearch.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace {

// 256 Ki events, 2 MiB: one huge page each.
constexpr unsigned ChunkShift = 18;
constexpr std::size_t HugePage = std::size_t(2) << 20;

} // namespace

BusRecorder::BusRecorder(std::size_t capacity)
    : m_mask(std::bit_ceil(std::max(capacity, std::size_t(2))) - 1)
{
    m_chunkShift = std::min<unsigned>(ChunkShift, unsigned(std::countr_zero(m_mask + 1)));
    m_chunkMask = (std::uint64_t(1) << m_chunkShift) - 1;
    m_chunks.resize(((m_mask + 1) >> m_chunkShift));
    m_lastRead.fill(-1);
}

BusRecorder::~BusRecorder() = default;

void BusRecorder::portAccessed(const PortAccess &access)
{
    if (access.kind == PortAccess::Read) {
        const std::uint16_t index = addressIndex(access.address);
        if (index != StrayAddress) {
            std::int16_t &last = m_lastRead[index];
            if (last == access.value)
                return;
            last = access.value;
        }
    }
    record({access.micros, access.address, access.value, access.kind == PortAccess::Read});
}

void BusRecorder::clear()
{
    m_total = 0;
    for (auto &chunk : m_chunks)
        chunk.reset();
    m_addresses.clear();
    m_strayAddresses.clear();
    m_lastRead.fill(-1);
}

std::size_t BusRecorder::allocatedBytes() const
{
    const auto held = std::count_if(m_chunks.begin(), m_chunks.end(),
                                    [](const auto &chunk) { return chunk != nullptr; });
    return std::size_t(held) * (m_chunkMask + 1) * BytesPerEvent;
}

BusEvent BusRecorder::unpack(std::uint64_t packed, std::uint64_t number) const
{
    BusEvent event;
    event.micros = packed >> TimeShift;
    event.value = std::uint8_t(packed);
    event.read = (packed >> 8 & 1) != 0;
    const auto index = std::uint16_t(packed >> 9 & StrayAddress);
    if (index != StrayAddress) {
        event.address = m_addresses[index];
    } else {
        const auto stray = m_strayAddresses.find(number);
        event.address = stray != m_strayAddresses.end() ? stray->second : 0;
    }
    return event;
}

std::uint16_t BusRecorder::newAddress(std::uint16_t address)
{
    if (m_addresses.size() < StrayAddress) {
        m_addresses.push_back(address);
        return std::uint16_t(m_addresses.size() - 1);
    }
    // Those the ring has dropped are forgotten with them.
    m_strayAddresses.erase(m_strayAddresses.begin(), m_strayAddresses.lower_bound(begin()));
    m_strayAddresses[m_total] = address;
    return StrayAddress;
}

// The first chunk's pages come as they are written: a program that records
// little holds little. Every later chunk is taken from the kernel at once,
// as huge pages where it has them: taken a small page at a time at its
// first write, each page would cost a fault inside the port write that
// reached it, and even populated in one call, setting up small pages costs
// more than the write itself.
std::uint64_t *BusRecorder::addChunk(std::size_t chunk)
{
    const std::size_t bytes = (m_chunkMask + 1) * BytesPerEvent;
    if (chunk == 0 || bytes < HugePage) {
        void *pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | (chunk == 0 ? 0 : MAP_POPULATE), -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        m_chunks[chunk] = {static_cast<std::uint64_t *>(pages), ChunkRelease{bytes}};
        return m_chunks[chunk].get();
    }
    // A huge page must start on a boundary of its size: map one more and
    // give back what lies outside the aligned stretch.
    void *mapped =
        mmap(nullptr, bytes + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) & ~(HugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (start + HugePage > aligned)
        munmap(reinterpret_cast<void *>(aligned + bytes), start + HugePage - aligned);
    auto *pages = reinterpret_cast<std::uint64_t *>(aligned);
    madvise(pages, bytes, MADV_HUGEPAGE);
    // Where the kernel cannot say so, the pages come at their first write.
    madvise(pages, bytes, MADV_POPULATE_WRITE);
    m_chunks[chunk] = {pages, ChunkRelease{bytes}};
    return pages;
}

void BusRecorder::ChunkRelease::operator()(std::uint64_t *chunk) const
{
    munmap(chunk, bytes);
}

std::uint64_t BusRecorder::lowerBound(std::uint64_t micros) const
{
    return firstAtOrAfter(begin(), end(), micros,
                          [this](std::uint64_t number) { return microsAt(number); });
}
