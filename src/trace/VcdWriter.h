#pragma once

#include "platform/ParallelPort.h"

#include <array>
#include <cstdint>
#include <string>

// Formats the traffic of the standard parallel ports as a Value Change Dump
// (IEEE 1364) with a timescale of one microsecond. Each port the program used
// is a scope with the data lines D0 to D7 and the LCD's E and RS as one-bit
// wires, and its data, control and status registers as real numbers: logic
// analysers that read only one-bit wires stop at a vector value but pass over
// reals. The wire names are unique in the file (prefixed by the port when
// more than one is used), as such readers drop the scopes. Only changes are
// written. Pure text: the caller puts it in a file.
class VcdWriter {
public:
    struct Registers {
        std::uint8_t data = 0;
        std::uint8_t status = 0;
        std::uint8_t control = 0;
        // The field that holds register reg.
        std::uint8_t &at(ParallelPort::Register reg)
        {
            return reg == ParallelPort::Data     ? data
                   : reg == ParallelPort::Status ? status
                                                 : control;
        }
    };
    using Snapshot = std::array<Registers, ParallelPort::Bases.size()>;

    // Remembers the registers as they are before the first access; writes
    // nothing yet, as the header names only the ports that get used.
    void begin(const std::string &date, const std::string &version, const Snapshot &initial);
    // The lines for an access that leaves a register holding value at time:
    // the header first, on the first access; nothing more when the value is
    // the one already recorded. Time never goes back in the file, and
    // changes are at least a microsecond apart.
    std::string change(std::uint64_t time, int port, ParallelPort::Register reg,
                       std::uint8_t value);
    // The closing timestamp, so that viewers show how long the last values
    // lasted; at least one microsecond after the last change. The header too
    // if nothing was accessed.
    std::string finish(std::uint64_t time);

    // A port first used after the header went out is missing from it: the
    // caller puts header() in place of the first headerSize() bytes.
    bool headerOutdated() const { return m_outdated; }
    std::size_t headerSize() const { return m_headerSize; }
    std::string header() const;

private:
    std::string startOnce();
    void stamp(std::uint64_t time, std::string *out);

    std::string m_date;
    std::string m_version;
    Snapshot m_initial{};
    Snapshot m_values{};
    std::array<bool, ParallelPort::Bases.size()> m_used{};
    bool m_started = false;
    bool m_outdated = false;
    std::size_t m_headerSize = 0;
    std::uint64_t m_time = 0;
    // Whether something changed at m_time.
    bool m_changedNow = false;
};
