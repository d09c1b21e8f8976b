#pragma once

#include "hd44780/ModuleWiring.h"
#include "platform/I2cObserver.h"
#include "platform/ParallelPort.h"
#include "platform/PortObserver.h"
#include "timeline/BusColumns.h"
#include "timeline/BusRecorder.h"

#include <array>
#include <cstdint>
#include <vector>

// One I2C write as the timeline keeps it: the first KeptBytes bytes and how
// many there were.
struct WireTransfer {
    static constexpr std::size_t KeptBytes = 16;

    std::uint64_t micros = 0;
    std::uint8_t address = 0;
    I2cBus::Result result = I2cBus::Result::Written;
    std::uint16_t count = 0;
    std::array<std::uint8_t, KeptBytes> bytes{};
};

// What went over the wire below the wiring adapter, kept as what the
// module's pins saw, so that the bus timeline's columns and latch decoder
// read it as they read the program's port. The 4-bit port's writes are kept
// as they are. Each byte a backpack's expander took becomes the module's
// lines through the wiring's map, written to a port at BackpackBase: DB7-DB4
// with DB3-DB0 high (the module's pull-ups hold them), E and RS on the
// control register as the PC port carries them. E counts only with R/W low:
// a pulse with R/W high reads the busy flag and latches nothing. The bus
// tells of a write once it is over, so its bytes are spread back from then
// at a standard-mode bus's pace (ByteUs each, the address byte first), and
// a write never begins before the one before it ended: a simulated bus
// takes no time, a real one cannot go faster. The I2C writes themselves go
// to a ring of their own, timed as their bytes are. Both rings drop their
// oldest once full, and both grow as they fill.
class WireRecorder : public PortObserver, public I2cObserver {
public:
    static constexpr std::uint16_t BackpackBase = ParallelPort::DefaultBase;
    static constexpr std::size_t DefaultTransfers = std::size_t(1) << 16;
    // A byte's nine clocks at 100 kHz.
    static constexpr std::uint64_t ByteUs = 90;

    // Capacities are rounded up to powers of two.
    explicit WireRecorder(std::size_t lines = BusRecorder::DefaultCapacity,
                          std::size_t transfers = DefaultTransfers);

    // The map the backpack's bytes are read through from now on.
    void setWiring(const ModuleWiring &wiring) { m_wiring = wiring; }
    const ModuleWiring &wiring() const { return m_wiring; }
    // Where lines() has the module's port: the program's own for 4 bits.
    std::uint16_t base(std::uint16_t portBase) const
    {
        return m_wiring.kind == ModuleWiring::Kind::Backpack ? BackpackBase : portBase;
    }

    void portAccessed(const PortAccess &access) override;
    void i2cWritten(const I2cTransfer &transfer) override;

    const BusRecorder &lines() const { return m_lines; }

    // Numbered as the lines' events are: from the first ever.
    std::uint64_t transfersEnd() const { return m_transferTotal; }
    std::uint64_t transfersBegin() const
    {
        return m_transferTotal > m_transfers.size() ? m_transferTotal - m_transfers.size() : 0;
    }
    const WireTransfer &transfer(std::uint64_t number) const
    {
        return m_transfers[number & m_transferMask];
    }
    // The first transfer held at or after micros (transfersEnd() if none).
    std::uint64_t lowerBoundTransfer(std::uint64_t micros) const;
    // When it began, at ByteUs a byte, the address byte included.
    static std::uint64_t startOf(const WireTransfer &transfer)
    {
        const std::uint64_t span = (transfer.count + 1u) * ByteUs;
        return transfer.micros > span ? transfer.micros - span : 0;
    }

    // The module's lines for the expander's outputs under pins.
    static PortLines moduleLines(std::uint8_t outputs, const ModuleWiring::BackpackPins &pins);

private:
    void record(std::uint64_t micros, std::uint16_t address, std::uint8_t value);

    BusRecorder m_lines;
    std::uint64_t m_lastUs = 0;
    std::uint64_t m_lastTransferUs = 0; // when the last write ended
    ModuleWiring m_wiring;
    int m_data = -1; // the module's lines last recorded; -1 none yet
    int m_control = -1;
    std::vector<WireTransfer> m_transfers;
    std::uint64_t m_transferMask = 0;
    std::uint64_t m_transferTotal = 0;
};
