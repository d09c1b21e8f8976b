#pragma once

#include <QString>

#include <vector>

// The rows of the timeline from top to bottom: the time axis, the data bus
// (D7 to D0 under it when expanded), E, RS as the module sees it, the decoded
// latches and, with the simulated module, its busy time; under them, with a
// module on four data lines, the wire below the wiring: DB7-DB4, E, RS and
// its latches, and behind a backpack the I2C writes. Pure layout.
struct TimelineRow {
    enum Kind {
        Axis,
        Bus,
        DataLine,
        Enable,
        Select,
        Decoded,
        Busy,
        WireBus,
        WireEnable,
        WireSelect,
        WireDecoded,
        I2c,
    };
    Kind kind = Axis;
    int bit = 0; // DataLine: 0 to 7
    int top = 0;
    int height = 0;
    QString name;
};

namespace TimelineRows {

inline constexpr int GutterWidth = 84; // the row names, left of the plot

// Which wire the rows show below the program's own.
enum class Wire { None, FourBit, Backpack };

std::vector<TimelineRow> layout(bool linesExpanded, bool withBusy, Wire wire = Wire::None);
// The height all rows need.
int height(const std::vector<TimelineRow> &rows);

} // namespace TimelineRows
