#pragma once

#include "platform/ParallelPort.h"

#include <array>
#include <cstdint>
#include <string>

// Formats the registers of the three standard parallel ports as a Value
// Change Dump (IEEE 1364) with a timescale of one microsecond. Each port is a
// scope with its data register as an 8-bit vector and as the wires D0 to D7,
// the LCD's E and RS as pin levels, and the control and status registers.
// Only changes are written. Pure text: the caller puts it in a file.
class VcdWriter {
public:
    struct Registers {
        std::uint8_t data = 0;
        std::uint8_t status = 0;
        std::uint8_t control = 0;
    };
    using Snapshot = std::array<Registers, ParallelPort::Bases.size()>;

    // The header, then every variable's value at time 0.
    std::string start(const std::string &date, const std::string &version, const Snapshot &initial);
    // The lines for a register that now holds value at time; empty when the
    // value is the one already recorded. Time never goes back in the file.
    std::string change(std::uint64_t time, int port, ParallelPort::Register reg,
                       std::uint8_t value);
    // The closing timestamp, so that viewers show how long the last values
    // lasted; at least one microsecond after the last change.
    std::string finish(std::uint64_t time);

private:
    void stamp(std::uint64_t time, std::string *out);

    Snapshot m_values{};
    std::uint64_t m_time = 0;
};
