#pragma once

#include <QString>

#include <vector>

// The rows of the timeline from top to bottom: the time axis, the data bus
// (D7 to D0 under it when expanded), E, RS as the module sees it, the decoded
// latches and, with the simulated module, its busy time. Pure layout.
struct TimelineRow {
    enum Kind { Axis, Bus, DataLine, Enable, Select, Decoded, Busy };
    Kind kind = Axis;
    int bit = 0; // DataLine: 0 to 7
    int top = 0;
    int height = 0;
    QString name;
};

namespace TimelineRows {

inline constexpr int GutterWidth = 64; // the row names, left of the plot

std::vector<TimelineRow> layout(bool linesExpanded, bool withBusy);
// The height all rows need.
int height(const std::vector<TimelineRow> &rows);

} // namespace TimelineRows
