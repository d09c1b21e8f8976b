#include "timeline/WireRecorder.h"

#include "timeline/TimeSearch.h"

#include <algorithm>
#include <bit>

namespace {

bool high(std::uint8_t outputs, int pin)
{
    return (outputs >> pin & 1) != 0;
}

} // namespace

WireRecorder::WireRecorder(std::size_t lines, std::size_t transfers)
    : m_lines(lines)
    , m_transferMask(std::bit_ceil(std::max(transfers, std::size_t(2))) - 1)
{}

PortLines WireRecorder::moduleLines(std::uint8_t outputs, const ModuleWiring::BackpackPins &pins)
{
    PortLines lines;
    lines.data = 0x0F;
    for (std::size_t line = 0; line < pins.data.size(); ++line)
        if (high(outputs, pins.data[line]))
            lines.data |= std::uint8_t(0x10 << line);
    if (high(outputs, pins.e) && !high(outputs, pins.rw))
        lines.control |= LcdWiring::EnableBit;
    // The port inverts RS: its bit is set while RS is low.
    if (!high(outputs, pins.rs))
        lines.control |= LcdWiring::SelectBit;
    return lines;
}

void WireRecorder::portAccessed(const PortAccess &access)
{
    // The wiring reads nothing through the wire; a write is kept as it went.
    if (access.kind == PortAccess::Write)
        record(access.micros, access.address, access.value);
}

void WireRecorder::record(std::uint64_t micros, std::uint16_t address, std::uint8_t value)
{
    m_lastUs = std::max(m_lastUs, micros);
    m_lines.record({m_lastUs, address, value, false});
}

void WireRecorder::i2cWritten(const I2cTransfer &transfer)
{
    const std::size_t count = transfer.bytes.size();
    std::uint64_t end = transfer.micros;
    if (m_transferTotal > 0)
        end = std::max(end, m_lastTransferUs + (count + 1) * ByteUs);
    m_lastTransferUs = end;
    // The ring grows as writes arrive, up to its capacity.
    const std::size_t slot = m_transferTotal & m_transferMask;
    if (slot == m_transfers.size())
        m_transfers.emplace_back();
    WireTransfer &kept = m_transfers[slot];
    ++m_transferTotal;
    kept.micros = end;
    kept.address = transfer.address;
    kept.result = transfer.result;
    kept.count = std::uint16_t(std::min<std::size_t>(transfer.bytes.size(), 0xFFFF));
    std::copy_n(transfer.bytes.begin(), std::min(transfer.bytes.size(), kept.bytes.size()),
                kept.bytes.begin());
    // Bytes not acknowledged never reached the expander's outputs.
    if (transfer.result != I2cBus::Result::Written || transfer.address != m_wiring.address)
        return;
    const auto data = std::uint16_t(BackpackBase + ParallelPort::Data);
    const auto control = std::uint16_t(BackpackBase + ParallelPort::Control);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t before = (count - 1 - i) * ByteUs;
        const std::uint64_t micros = end > before ? end - before : 0;
        const PortLines lines = moduleLines(transfer.bytes[i], m_wiring.pins);
        // Data before control, so that the decoder sees the nibble set up
        // before E falls, as the module does.
        if (lines.data != m_data) {
            m_data = lines.data;
            record(micros, data, lines.data);
        }
        if (lines.control != m_control) {
            m_control = lines.control;
            record(micros, control, lines.control);
        }
    }
}

std::uint64_t WireRecorder::lowerBoundTransfer(std::uint64_t micros) const
{
    return firstAtOrAfter(transfersBegin(), transfersEnd(), micros,
                          [this](std::uint64_t number) { return transfer(number).micros; });
}
