/*
 * Turns the recorded events from fromUs to toUs, both included, into one VCD string. A backward
 * scan finds the register values that hold at the start; the writer then takes the located
 * accesses in order and is closed at toUs.
 */
#include "timeline/RangeVcd.h"

#include "timeline/BusRecorder.h"
#include "trace/VcdWriter.h"

namespace RangeVcd {

namespace {

// What each register held before event `before`, from the events still held.
VcdWriter::Snapshot snapshotBefore(const BusRecorder &recorder, std::uint64_t before)
{
    VcdWriter::Snapshot snapshot{};
    std::array<std::array<bool, 3>, ParallelPort::Bases.size()> known{};
    // Goes from newest to oldest, so the first value met for a register is its latest: after 10
    // and then 20, 20 is kept and 10 skipped. A register without an earlier event keeps its
    // initial value.
    for (std::uint64_t n = before; n > recorder.begin(); --n) {
        const BusEvent &event = recorder.at(n - 1);
        const auto where = ParallelPort::locate(event.address);
        if (!where)
            continue;
        bool &seen = known[std::size_t(where->port)][std::size_t(where->reg)];
        if (!seen) {
            seen = true;
            snapshot[std::size_t(where->port)].at(where->reg) = event.value;
        }
    }
    return snapshot;
}

} // namespace

std::string text(const BusRecorder &recorder, std::uint64_t fromUs, std::uint64_t toUs,
                 const std::string &date, const std::string &version)
{
    std::uint64_t n = recorder.lowerBound(fromUs);
    VcdWriter writer;
    writer.begin(date, version, snapshotBefore(recorder, n));
    std::string out;
    for (; n < recorder.end() && recorder.at(n).micros <= toUs; ++n) {
        const BusEvent &event = recorder.at(n);
        if (const auto where = ParallelPort::locate(event.address))
            out += writer.change(event.micros, where->port, where->reg, event.value);
    }
    out += writer.finish(toUs);
    // The header can become outdated while changes are added, so this check has to follow
    // finish().
    if (writer.headerOutdated())
        out.replace(0, writer.headerSize(), writer.header());
    return out;
}

} // namespace RangeVcd
