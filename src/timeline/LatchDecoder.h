#pragma once

#include "hd44780/LcdWiring.h"
#include "timeline/TimingCheck.h"

#include <cstdint>
#include <deque>
#include <optional>

struct BusEvent;

// What one latch carried: a byte, or a half of one on a 4-bit interface.
enum class LatchPart : std::uint8_t { Byte, HighHalf, LowHalf };

// A byte the LCD latched on a falling edge of E, with what the module made
// of it and how the bus timed it.
struct DecodedLatch {
    std::uint64_t riseUs = 0;
    std::uint64_t fallUs = 0;
    // Whether the controller took it (executed, below). A taken byte keeps
    // it busy for busyNs; a lost one came busyNs before the previous one had
    // finished.
    std::uint64_t busyNs = 0;
    bool isData = false; // RS high
    // A whole byte, or half of one once a function set made the interface
    // four bits wide: then nibble is what DB7 to DB4 carried, and value the
    // high half alone (0x40) or, for the low half, the byte it completed.
    LatchPart part = LatchPart::Byte;
    std::uint8_t nibble = 0;
    std::uint8_t value = 0;
    bool executed = true;
    std::uint8_t failed = 0; // bit per TimingCheck::Kind
    bool operator==(const DecodedLatch &) const = default;
};
// 32 bytes: a power of two, so that finding one in a deque of millions
// shifts instead of dividing.
static_assert(sizeof(DecodedLatch) == 32);

struct Violation {
    std::uint64_t latch = 0; // number of the latch, see LatchDecoder::firstNumber
    TimingCheck::Kind kind = TimingCheck::EnablePulse;
    std::uint64_t measuredNs = 0;
    std::uint64_t limitNs = 0;
    bool operator==(const Violation &) const = default;
};

// Follows E, RS and the data lines of the LCD's port through the recorded
// writes, event by event, and keeps every latch with its timing checks. The
// controller's busy time follows the simulated module's rule: a byte taken
// while the previous one still executes is lost and does not restart the
// busy time. A function set with DL clear makes the interface four bits wide,
// as it does the module's: each byte then comes as two latches on DB7 to DB4,
// high half first, busy from the second. Latches are numbered from the first
// one decoded.
class LatchDecoder {
public:
    explicit LatchDecoder(std::uint16_t base = 0x378, int oscillatorKhz = 270);

    void feed(const BusEvent &event);
    // Forgets the latches that fell before micros, with their violations.
    void dropBefore(std::uint64_t micros);

    std::uint16_t base() const { return m_base; }
    int oscillatorKhz() const { return m_oscillatorKhz; }
    const std::deque<DecodedLatch> &latches() const { return m_latches; }
    const std::deque<Violation> &violations() const { return m_violations; }
    // Number of latches()[0].
    std::uint64_t firstNumber() const { return m_dropped; }

private:
    struct Change {
        std::uint64_t event = 0; // count of writes seen, to tell one write from two
        std::uint64_t micros = 0;
    };

    void writeData(std::uint8_t value, const Change &now);
    void writeControl(std::uint8_t value, const Change &now);
    void latch(bool isData, std::uint8_t value, const Change &now);
    void check(DecodedLatch &latch, std::uint64_t number, TimingCheck::Kind kind,
               const std::optional<Change> &from, const Change &to);
    void checkExecution(DecodedLatch &latch, std::uint64_t number);

    std::uint16_t m_base;
    int m_oscillatorKhz;
    std::uint64_t m_writes = 0;
    std::uint8_t m_data = 0;
    std::uint8_t m_control = 0;
    bool m_controlKnown = false;
    std::optional<Change> m_dataChange;
    std::optional<Change> m_selectChange;
    // E starts low, so every fall it reports follows a rise in m_rise.
    LcdWiring::LatchDetector m_enable;
    std::optional<Change> m_rise;
    std::optional<Change> m_previousRise;
    // The last latch's hold times are still open until data or RS change.
    bool m_dataHoldOpen = false;
    bool m_addressHoldOpen = false;
    std::optional<Change> m_lastFall;
    // The simulated module's busy rule, in nanoseconds.
    std::uint64_t m_busyUntilNs = 0;
    std::uint64_t m_lastLatchNs = 0;
    std::uint64_t m_lastExecutedNs = 0;
    bool m_fourBit = false;
    std::optional<std::uint8_t> m_highNibble;
    std::deque<DecodedLatch> m_latches;
    std::deque<Violation> m_violations;
    std::uint64_t m_dropped = 0;
};
