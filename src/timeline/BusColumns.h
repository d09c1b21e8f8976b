#pragma once

#include <cstdint>
#include <vector>

class BusRecorder;
struct BusEvent;

// What the LCD's port registers did during one pixel column of the timeline:
// which lines were seen low and which high (a line seen both ways changed
// inside the column), and whether the data byte changed. However many
// events fall into a column, it is drawn from these few bytes.
struct BusColumn {
    std::uint8_t dataLow = 0; // bits that were 0 at some time in the column
    std::uint8_t dataHigh = 0;
    std::uint8_t controlLow = 0;
    std::uint8_t controlHigh = 0;
    std::uint8_t data = 0; // the byte at the column's end
    bool dataChanged = false;
    bool operator==(const BusColumn &) const = default;
};

// The registers written on one port, as they stood at some time.
struct PortLines {
    std::uint8_t data = 0;
    std::uint8_t control = 0;
};

// A row of columns: column c covers the times [start + c * width,
// start + (c + 1) * width) in microseconds.
struct ColumnSpan {
    double startUs = 0;
    double usPerColumn = 1;
    int columns = 0;
};

namespace BusColumns {

// A column over which the lines held as they were.
BusColumn holding(const PortLines &lines);

// What event does to the lines of the port at base and to the column it
// falls into; which register it wrote, if any (reads drive no line).
enum class Written { Nothing, Data, Control };
Written add(BusColumn &column, PortLines &lines, const BusEvent &event, std::uint16_t base);

// The data and control registers of the port at base just before event
// number `before`, from the writes the recorder still holds (0 before any).
PortLines linesBefore(const BusRecorder &recorder, std::uint16_t base, std::uint64_t before);

// One pass over the events in the span; reads do not drive the lines and are
// passed over.
std::vector<BusColumn> columns(const BusRecorder &recorder, std::uint16_t base,
                               const ColumnSpan &span);

} // namespace BusColumns
