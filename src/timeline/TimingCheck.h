#pragma once

#include <cstdint>

// The HD44780's write timing (datasheet, 5 V) and the checks that a latch is
// put to. The recording's clock counts whole microseconds, while the bus
// timings are tens to hundreds of nanoseconds: what it can tell apart is two
// lines changing in one write (no time between them) from changes in two
// writes. A write to a PC parallel port is an ISA-speed bus cycle of about a
// microsecond, so two writes are at least that far apart even where the
// clock read the same microsecond twice.
namespace TimingCheck {

enum Kind : std::uint8_t {
    EnablePulse,  // E high, rise to fall
    EnableCycle,  // rise to rise
    AddressSetup, // RS steady before E rises
    AddressHold,  // RS steady after E falls
    DataSetup,    // data steady before E falls
    DataHold,     // data steady after E falls
    Execution,    // the previous instruction's execution time
    KindCount,
};

inline constexpr std::uint64_t PortWriteNs = 1000;

// The datasheet's minimum in nanoseconds (Execution: see Hd44780).
constexpr std::uint64_t limitNs(Kind kind)
{
    switch (kind) {
    case EnablePulse:
        return 230;
    case EnableCycle:
        return 500;
    case AddressSetup:
        return 40;
    case AddressHold:
        return 10;
    case DataSetup:
        return 80;
    case DataHold:
        return 10;
    default:
        return 0;
    }
}

// The time between two line changes as the bus had it: none within one
// write, at least one port write apart in two (toUs not before fromUs).
constexpr std::uint64_t stretchNs(std::uint64_t fromUs, std::uint64_t toUs, bool sameWrite)
{
    if (sameWrite)
        return 0;
    const std::uint64_t measured = (toUs - fromUs) * 1000;
    return measured < PortWriteNs ? PortWriteNs : measured;
}

// "enable pulse", "address set-up" …
const char *name(Kind kind);

} // namespace TimingCheck
