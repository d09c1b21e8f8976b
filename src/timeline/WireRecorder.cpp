#include "timeline/WireRecorder.h"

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
    , m_transfers(std::bit_ceil(std::max(transfers, std::size_t(2))))
    , m_transferMask(m_transfers.size() - 1)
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
        m_lines.record({access.micros, access.address, access.value, false});
}

void WireRecorder::i2cWritten(const I2cTransfer &transfer)
{
    WireTransfer &kept = m_transfers[m_transferTotal & m_transferMask];
    ++m_transferTotal;
    kept.micros = transfer.micros;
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
    for (const std::uint8_t outputs : transfer.bytes) {
        const PortLines lines = moduleLines(outputs, m_wiring.pins);
        // Data before control, so that the decoder sees the nibble set up
        // before E falls, as the module does.
        if (lines.data != m_data) {
            m_data = lines.data;
            m_lines.record({transfer.micros, data, lines.data, false});
        }
        if (lines.control != m_control) {
            m_control = lines.control;
            m_lines.record({transfer.micros, control, lines.control, false});
        }
    }
}

std::uint64_t WireRecorder::lowerBoundTransfer(std::uint64_t micros) const
{
    std::uint64_t low = transfersBegin();
    std::uint64_t high = transfersEnd();
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (transfer(middle).micros < micros)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
