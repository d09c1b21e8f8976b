#include "timeline/BusRecorder.h"

#include "timeline/TimeSearch.h"

#include <bit>

BusRecorder::BusRecorder(std::size_t capacity)
    : m_ring(std::bit_ceil(capacity < 2 ? std::size_t(2) : capacity))
    , m_mask(m_ring.size() - 1)
    , m_lastRead(0x10000, -1)
{}

void BusRecorder::portAccessed(const PortAccess &access)
{
    if (access.kind == PortAccess::Read) {
        std::int16_t &last = m_lastRead[access.address];
        if (last == access.value)
            return;
        last = access.value;
    }
    record({access.micros, access.address, access.value, access.kind == PortAccess::Read});
}

void BusRecorder::clear()
{
    m_total = 0;
    std::fill(m_lastRead.begin(), m_lastRead.end(), std::int16_t(-1));
}

std::uint64_t BusRecorder::lowerBound(std::uint64_t micros) const
{
    return firstAtOrAfter(begin(), end(), micros,
                          [this](std::uint64_t number) { return at(number).micros; });
}
