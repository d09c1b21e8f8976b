/*
 * Packs frames for the line and cuts received bytes back into frames. feed() only appends to a
 * buffer, and next() takes at most one result from its front, so a caller repeats next() until it
 * returns nothing. Damage comes back as a result too, and the search then resumes at the next sync
 * byte.
 */
#include "bridge/BridgeFrame.h"

#include "bridge_protocol.h"

#include <algorithm>

std::vector<std::uint8_t> encodeBridgeFrame(const BridgeFrame &frame)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(BRIDGE_HEADER_SIZE + frame.payload.size() + 1);
    bytes.push_back(BRIDGE_SYNC);
    std::uint8_t crc = 0;
    // The CRC covers type to payload; the sync byte is pushed outside put() and stays out of it,
    // as next() expects.
    const auto put = [&](std::uint8_t byte) {
        bytes.push_back(byte);
        crc = bridge_crc8(crc, byte);
    };
    put(frame.type);
    put(frame.seq);
    put(std::uint8_t(frame.payload.size()));
    for (std::uint8_t byte : frame.payload)
        put(byte);
    bytes.push_back(crc);
    return bytes;
}

void BridgeFrameReader::feed(const std::uint8_t *bytes, std::size_t count)
{
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

std::optional<BridgeFrameReader::Result> BridgeFrameReader::next()
{
    const auto sync = std::find(m_bytes.begin(), m_bytes.end(), std::uint8_t(BRIDGE_SYNC));
    m_bytes.erase(m_bytes.begin(), sync);
    if (m_bytes.size() < BRIDGE_HEADER_SIZE)
        return std::nullopt;
    Result result;
    result.frame.type = m_bytes[1];
    result.frame.seq = m_bytes[2];
    const std::size_t length = m_bytes[3];
    // Tested before waiting for the rest, or a damaged length could hold up the reader for bytes
    // that never come.
    if (length > BRIDGE_MAX_PAYLOAD) {
        result.damage = Damage::Length;
        m_bytes.erase(m_bytes.begin());
        return result;
    }
    // A payload of 2 bytes makes 4 + 2 + 1 = 7, with the CRC at index 6.
    const std::size_t size = BRIDGE_HEADER_SIZE + length + 1;
    if (m_bytes.size() < size)
        return std::nullopt;
    result.frame.payload.assign(m_bytes.begin() + BRIDGE_HEADER_SIZE,
                                m_bytes.begin() + std::ptrdiff_t(size - 1));
    std::uint8_t crc = 0;
    for (std::size_t i = 1; i + 1 < size; ++i)
        crc = bridge_crc8(crc, m_bytes[i]);
    if (crc != m_bytes[size - 1]) {
        result.damage = Damage::Checksum;
        // Only the sync byte goes: a real frame may begin inside this one.
        m_bytes.erase(m_bytes.begin());
        return result;
    }
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + std::ptrdiff_t(size));
    return result;
}

bool BridgeFrameReader::midFrame() const
{
    // Tells of a cut frame only once next() has returned nothing, as a whole frame still waiting
    // counts too.
    return std::find(m_bytes.begin(), m_bytes.end(), std::uint8_t(BRIDGE_SYNC)) != m_bytes.end();
}

void BridgeFrameReader::clear()
{
    m_bytes.clear();
}
