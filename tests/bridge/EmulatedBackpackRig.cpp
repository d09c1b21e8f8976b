/*
 * Ties the LCD link, the bridge, the emulated chip and the expander into one loop, and keeps a
 * record at both ends. Going out, i2cWritten counts the latches in the bytes the host sent, and
 * asked files each pause under that count. Coming back, the expander's output changes are decoded
 * into nibbles for the LCD model, with their cycles kept in latchCycles. start has to reach the
 * board and the backpack before the link is given its port.
 */
#include "EmulatedBackpackRig.h"

#include "platform/ParallelPort.h"

namespace {

bool high(std::uint8_t outputs, int pin)
{
    return (outputs >> pin) & 1;
}

// DB3-DB0 are wired to nothing and read high.
std::uint8_t dataLines(std::uint8_t outputs, const ModuleWiring::BackpackPins &pins)
{
    std::uint8_t lines = 0x0F;
    // The first data pin becomes DB4 and the next DB5: with the first and third high, the result
    // is 0x0F | 0x10 | 0x40 = 0x5F.
    for (std::size_t line = 0; line < pins.data.size(); ++line)
        if (high(outputs, pins.data[line]))
            lines |= std::uint8_t(0x10 << line);
    return lines;
}

// The E falls with R/W low among bytes sent to the expander, from before.
std::size_t latchesIn(std::uint8_t before, std::span<const std::uint8_t> bytes,
                      const ModuleWiring::BackpackPins &pins, std::uint8_t *after)
{
    std::size_t latches = 0;
    for (const std::uint8_t outputs : bytes) {
        if (high(before, pins.e) && !high(outputs, pins.e) && !high(outputs, pins.rw))
            ++latches;
        // The last state outlives the call through after, so an E raised by one write and dropped
        // by the next still counts.
        before = outputs;
    }
    *after = before;
    return latches;
}

} // namespace

ModuleWiring EmulatedBackpackRig::wiring()
{
    ModuleWiring wiring;
    wiring.kind = ModuleWiring::Kind::Backpack;
    return wiring;
}

EmulatedBackpackRig::EmulatedBackpackRig(BridgeI2cBus::Clock clock)
    : bus(bridge, clock)
    , adapter(&bridge, &bus, [this](std::chrono::microseconds us) { asked(us); })
    , link(adapter, [this](std::chrono::microseconds us, const ProgramEnding &) {
        asked(us);
        board.runFor(std::uint64_t(us.count()));
    })
{
    const ModuleWiring::BackpackPins pins = wiring().pins;
    expander.setOutputsChanged([this, pins, before = std::uint8_t(0xFF)](
                                   std::uint8_t outputs, std::uint64_t cycle) mutable {
        if (high(before, pins.e) && !high(outputs, pins.e) && !high(outputs, pins.rw)) {
            latchCycles.push_back(cycle);
            lcd.latch(high(outputs, pins.rs), dataLines(outputs, pins),
                      cycle / EmulatedBoard::CyclesPerMicrosecond);
        }
        before = outputs;
    });
    adapter.setFailureReport([this](const std::string &message) { reports.push_back(message); });
    adapter.observeWire([] { return std::uint64_t(0); }, nullptr, this);
    link.setPortLines(LcdLink::PortLines::Both);
    QObject::connect(&link, &LcdLink::wiringChanged, &link,
                     [this](const ModuleWiring &w) { adapter.setWiring(w); });
}

EmulatedBackpackRig::~EmulatedBackpackRig()
{
    adapter.stopObservingWire(nullptr, this);
}

bool EmulatedBackpackRig::start(std::string *error, std::uint8_t address)
{
    if (!board.loaded()) {
        *error = "the firmware could not be loaded";
        return false;
    }
    if (!bridge.connect(error))
        return false;
    if (bus.probe(address) != I2cBus::Result::Written) {
        *error = bus.lastError();
        return false;
    }
    link.SetPortBase(ParallelPort::DefaultBase);
    return true;
}

void EmulatedBackpackRig::i2cWritten(const I2cTransfer &transfer)
{
    // A transfer that failed leaves both the count and the remembered outputs as they were.
    if (transfer.result == I2cBus::Result::Written)
        latchesWritten += latchesIn(m_sentOutputs, transfer.bytes, wiring().pins, &m_sentOutputs);
}

void EmulatedBackpackRig::asked(std::chrono::microseconds length)
{
    // A negative length would wrap to a huge one in the unsigned casts below.
    if (length.count() <= 0)
        return;
    bridge.pause(std::uint32_t(length.count()));
    // Pauses with no latch between them add up: 40 and then 60 after three latches become one
    // entry, {3, 100}.
    if (!pauses.empty() && pauses.back().latchesBefore == latchesWritten)
        pauses.back().micros += std::uint64_t(length.count());
    else
        pauses.push_back({latchesWritten, std::uint64_t(length.count())});
}
