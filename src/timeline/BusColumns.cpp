#include "timeline/BusColumns.h"

#include "platform/ParallelPort.h"
#include "timeline/BusRecorder.h"

#include <cmath>
#include <optional>

namespace BusColumns {

namespace {

// The register of the port at base that event writes, if any.
std::optional<ParallelPort::Register> writtenRegister(const BusEvent &event, std::uint16_t base)
{
    if (event.read)
        return std::nullopt;
    return ParallelPort::registerAt(base, event.address);
}

} // namespace

BusColumn holding(const PortLines &lines)
{
    BusColumn column;
    column.dataLow = std::uint8_t(~lines.data);
    column.dataHigh = lines.data;
    column.controlLow = std::uint8_t(~lines.control);
    column.controlHigh = lines.control;
    column.data = lines.data;
    return column;
}

Written add(BusColumn &column, PortLines &lines, const BusEvent &event, std::uint16_t base)
{
    const auto reg = writtenRegister(event, base);
    if (reg == ParallelPort::Data) {
        column.dataChanged |= event.value != lines.data;
        lines.data = event.value;
        column.dataLow |= std::uint8_t(~event.value);
        column.dataHigh |= event.value;
        return Written::Data;
    }
    if (reg == ParallelPort::Control) {
        lines.control = event.value;
        column.controlLow |= std::uint8_t(~event.value);
        column.controlHigh |= event.value;
        return Written::Control;
    }
    return Written::Nothing;
}

PortLines linesBefore(const BusRecorder &recorder, std::uint16_t base, std::uint64_t before)
{
    PortLines lines;
    bool haveData = false;
    bool haveControl = false;
    for (std::uint64_t n = before; n > recorder.begin() && !(haveData && haveControl); --n) {
        const BusEvent &event = recorder.at(n - 1);
        const auto reg = writtenRegister(event, base);
        if (reg == ParallelPort::Data && !haveData) {
            lines.data = event.value;
            haveData = true;
        } else if (reg == ParallelPort::Control && !haveControl) {
            lines.control = event.value;
            haveControl = true;
        }
    }
    return lines;
}

std::vector<BusColumn> columns(const BusRecorder &recorder, std::uint16_t base,
                               const ColumnSpan &span)
{
    std::vector<BusColumn> result(std::size_t(std::max(span.columns, 0)));
    if (result.empty())
        return result;
    const double first = std::ceil(std::max(span.startUs, 0.0));
    std::uint64_t n = recorder.lowerBound(std::uint64_t(first));
    PortLines lines = linesBefore(recorder, base, n);
    const std::uint64_t end = recorder.end();
    for (int c = 0; c < span.columns; ++c) {
        BusColumn &column = result[std::size_t(c)];
        column = holding(lines);
        const double columnEnd = span.startUs + (c + 1) * span.usPerColumn;
        for (; n < end && double(recorder.at(n).micros) < columnEnd; ++n)
            add(column, lines, recorder.at(n), base);
        column.data = lines.data;
        // Past the last event every column is the same as this one.
        if (n == end) {
            std::fill(result.begin() + c + 1, result.end(), holding(lines));
            break;
        }
    }
    return result;
}

} // namespace BusColumns
