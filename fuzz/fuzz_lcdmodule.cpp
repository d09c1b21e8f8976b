// The simulated LCD module under any stream of port writes, at any oscillator
// and with either ROM, changed at any moment. Checks after every event what
// must hold whatever the bytes: the address counter within its memory, the
// display shift within the line, the interface's width and nibble step, the
// busy time and the lost transfers as a count of our own says.
#include "FuzzCheck.h"
#include "PortStream.h"

#include "hd44780/Instruction.h"
#include "hd44780/PanelGeometry.h"
#include "sim/Hd44780.h"
#include "sim/LcdBoard.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t Forever = std::numeric_limits<std::uint64_t>::max();

// Our own account of which transfers the controller must drop: one that
// comes before the previous executed byte has finished is lost; a clock that
// runs backwards forgets the busy time. It follows the interface's width too:
// a function set's DL switches it, and in 4-bit mode a byte is two transfers,
// executed (and timed) on the second.
class BusyReference {
public:
    enum class Outcome { Lost, Nibble, Byte };

    Outcome latch(bool isData, std::uint8_t bus, std::uint64_t timeUs, int khz)
    {
        const std::uint64_t nowNs = timeUs > Forever / 1000 ? Forever : timeUs * 1000;
        if (nowNs < m_lastNs)
            m_busyUntilNs = 0;
        m_lastNs = nowNs;
        if (nowNs < m_busyUntilNs) {
            ++m_lost;
            return Outcome::Lost;
        }
        std::uint8_t byte = bus;
        if (m_fourBit) {
            if (m_highNibble < 0) {
                m_highNibble = bus >> 4;
                return Outcome::Nibble;
            }
            byte = std::uint8_t(m_highNibble << 4 | bus >> 4);
            m_highNibble = -1;
        }
        const std::uint64_t duration = Hd44780::executionTimeNs(isData, byte, khz);
        m_busyUntilNs = duration > Forever - nowNs ? Forever : nowNs + duration;
        if (!isData && Instruction::kindOf(byte) == Instruction::Kind::FunctionSet)
            m_fourBit = (byte & Instruction::EightBitDataBit) == 0;
        return Outcome::Byte;
    }
    std::uint64_t lost() const { return m_lost; }
    std::uint64_t busyUntilNs() const { return m_busyUntilNs; }
    bool fourBit() const { return m_fourBit; }
    bool nibblePending() const { return m_highNibble >= 0; }

private:
    std::uint64_t m_busyUntilNs = 0;
    std::uint64_t m_lastNs = 0;
    std::uint64_t m_lost = 0;
    bool m_fourBit = false;
    int m_highNibble = -1;
};

void checkState(const Hd44780 &c)
{
    if (c.addressInCgram())
        FUZZ_CHECK(c.addressCounter() < Hd44780::CgramSize);
    else
        FUZZ_CHECK(c.addressCounter() <= 0x7F);
    const int lineLength = c.twoLines() ? Hd44780::TwoLineLength : Hd44780::DdramSize;
    FUZZ_CHECK(c.displayShift() >= 0 && c.displayShift() < lineLength);
    for (const std::uint8_t row : c.cgram())
        FUZZ_CHECK(row <= 0x1F);
}

// What the panel shows must come from addresses the controller has.
void checkPanel(const Hd44780 &c)
{
    for (const auto type : PanelGeometry::DisplayTypes) {
        for (int row = 0; row < type.rows; ++row) {
            for (const int address :
                 PanelGeometry::rowAddresses(type, row, c.displayShift(), c.twoLines())) {
                if (address >= 0)
                    FUZZ_CHECK(Hd44780::ddramCell(address, c.twoLines()) >= 0);
                for (const std::uint8_t dots : c.glyph(c.ddramAt(address)))
                    FUZZ_CHECK(dots <= 0x1F);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < PortStream::HeaderSize)
        return 0;
    const auto header = PortStream::decodeHeader(data, Hd44780::CommonOscillatorsKhz);
    LcdBoard board;
    Hd44780 &c = board.controller();
    c.setOscillatorKhz(header.oscillatorKhz);
    c.setRom(header.romA02 ? CharacterRom::Variant::A02 : CharacterRom::Variant::A00);

    std::uint64_t observed = 0;
    std::uint64_t observedLost = 0;
    c.setLatchObserver([&](const Hd44780::Latch &latch) {
        ++observed;
        observedLost += latch.executed ? 0 : 1;
    });

    BusyReference reference;
    std::uint64_t latches = 0;
    std::uint8_t dataReg = 0;
    std::uint8_t controlReg = 0;
    std::uint64_t now = 0;
    std::uint64_t changes = c.changeCount();
    for (std::size_t at = PortStream::HeaderSize; at + PortStream::RecordSize <= size;
         at += PortStream::RecordSize) {
        const PortStream::Event event = PortStream::decodeEvent(data + at);
        if (event.restart)
            now = 0;
        if (event.jump)
            now = now > Forever - PortStream::JumpUs ? Forever : now + PortStream::JumpUs;
        now = now > Forever - event.delayUs ? Forever : now + event.delayUs;

        if (event.kind == PortStream::Kind::Setting) {
            if (event.value & 0x80)
                c.setRom((event.value & 1) ? CharacterRom::Variant::A02
                                           : CharacterRom::Variant::A00);
            else
                c.setOscillatorKhz(event.value);
        } else {
            const bool enableWas = (controlReg & 0x04) != 0;
            if (event.reg == 0)
                dataReg = event.value;
            else if (event.reg == 2)
                controlReg = event.value;
            const bool falling = enableWas && (controlReg & 0x04) == 0;
            const bool isData = (controlReg & 0x08) == 0; // RS is the inverted bit 3
            const std::uint64_t lostBefore = c.lostCount();
            board.portWritten(PortDevice::Register(event.reg), dataReg, controlReg, now);
            if (falling) {
                ++latches;
                const auto outcome = reference.latch(isData, dataReg, now, c.oscillatorKhz());
                const bool lost = outcome == BusyReference::Outcome::Lost;
                FUZZ_CHECK(c.lostCount() == lostBefore + (lost ? 1 : 0));
                if (outcome == BusyReference::Outcome::Byte && isData && !c.addressInCgram())
                    FUZZ_CHECK(Hd44780::ddramCell(c.addressCounter(), c.twoLines()) >= 0);
                // Busy exactly until the reference says, never before the latch.
                const std::uint64_t busyUs = reference.busyUntilNs() / 1000;
                FUZZ_CHECK(!c.isBusy(busyUs + 1));
                if (reference.busyUntilNs() > now * 1000 && now < Forever / 1000)
                    FUZZ_CHECK(c.isBusy(now));
            }
        }
        FUZZ_CHECK(c.lostCount() == reference.lost());
        FUZZ_CHECK(c.fourBitInterface() == reference.fourBit());
        FUZZ_CHECK(c.nibblePending() == reference.nibblePending());
        FUZZ_CHECK(observed == latches && observedLost == c.lostCount());
        FUZZ_CHECK(c.changeCount() >= changes);
        changes = c.changeCount();
        checkState(c);
    }
    checkPanel(c);
    for (int code = 0; code < 256; ++code) {
        for (const std::uint8_t dots : c.glyph(std::uint8_t(code)))
            FUZZ_CHECK(dots <= 0x1F);
    }
    return 0;
}
