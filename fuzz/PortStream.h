#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte format of the simulated module's fuzz input, shared by the fuzzer
// and the seed writer. Three header bytes choose the oscillator and the ROM;
// then one record of three bytes per event:
//
//   op     bits 0-1  register: 0 data, 1 status, 2 and 3 control
//          bits 2-3  3: a setting instead of a port write (see value)
//          bit  4    the clock jumps by 2^62 us before the event
//          bit  5    the clock restarts at delay before the event
//          bits 6-7  unit of delay: 1, 16, 256 or 4096 us
//   value  the byte written; for a setting, bit 7 set: ROM A02 when bit 0 is
//          set, else A00; bit 7 clear: oscillator of value kHz (0 is refused
//          by the model)
//   delay  microseconds since the previous event, in the op's unit
namespace PortStream {

struct Header {
    int oscillatorKhz = 270;
    bool romA02 = false;
};

enum class Kind { Write, Setting };

struct Event {
    Kind kind = Kind::Write;
    int reg = 0; // 0 data, 1 status, 2 control
    std::uint8_t value = 0;
    std::uint64_t delayUs = 0;
    bool jump = false;
    bool restart = false;
};

inline constexpr std::size_t HeaderSize = 3;
inline constexpr std::size_t RecordSize = 3;
inline constexpr std::uint64_t JumpUs = std::uint64_t(1) << 62;

// Oscillator: byte 0 below 0x80 picks one of the common ones (commonKhz),
// else bytes 0 and 1 give 1 to 32768 kHz. ROM: bit 0 of byte 2.
template <typename Common> Header decodeHeader(const std::uint8_t *data, const Common &commonKhz)
{
    Header header;
    if (data[0] < 0x80)
        header.oscillatorKhz = commonKhz[data[0] % commonKhz.size()];
    else
        header.oscillatorKhz = 1 + (((data[0] & 0x7F) << 8) | data[1]);
    header.romA02 = (data[2] & 1) != 0;
    return header;
}

inline Event decodeEvent(const std::uint8_t *record)
{
    const std::uint8_t op = record[0];
    Event event;
    event.kind = (op & 0x0C) == 0x0C ? Kind::Setting : Kind::Write;
    event.reg = (op & 0x03) == 3 ? 2 : op & 0x03;
    event.value = record[1];
    event.delayUs = std::uint64_t(record[2]) << (4 * (op >> 6));
    event.jump = (op & 0x10) != 0;
    event.restart = (op & 0x20) != 0;
    return event;
}

// A port write after delayUs, rounded down to what the format holds.
inline void appendWrite(std::vector<std::uint8_t> &out, int reg, std::uint8_t value,
                        std::uint64_t delayUs)
{
    int unit = 0;
    while (unit < 3 && (delayUs >> (4 * unit)) > 0xFF)
        ++unit;
    const std::uint64_t units = delayUs >> (4 * unit);
    out.push_back(std::uint8_t((unit << 6) | (reg & 0x03)));
    out.push_back(value);
    out.push_back(std::uint8_t(units > 0xFF ? 0xFF : units));
}

} // namespace PortStream
