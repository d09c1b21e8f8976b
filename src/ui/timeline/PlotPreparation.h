#pragma once

#include "timeline/BusColumns.h"
#include "ui/timeline/TimelinePainter.h"
#include "ui/timeline/TimelineScale.h"

#include <cstdint>
#include <optional>
#include <vector>

class RecordingReader;

// What the plot draws from: the columns of the port's lines and the latches'
// marks, prepared when the recording or the scale moved. A plot following a
// live recording moves on by whole columns at the same zoom; then only the
// columns from the newest event it had on are prepared again, so following
// costs the columns that came in, not the plot's width.
class PlotPreparation {
public:
    void prepare(const RecordingReader &reader, std::uint16_t base, const TimelineScale &scale,
                 int width, bool withBusy);

    const std::vector<BusColumn> &columns() const { return m_columns; }
    const TimelinePainter::LatchMarks &marks() const { return m_marks; }
    // Whether the last prepare moved on from the one before it.
    bool movedOn() const { return m_movedOn; }

private:
    // What a prepare was made from, to tell whether the next may move on.
    struct Basis {
        TimelineScale scale;
        int width = 0;
        bool withBusy = false;
        std::uint16_t base = 0;
        std::uint64_t restarts = 0;
        std::optional<std::uint64_t> newestEventUs;
        std::optional<std::uint64_t> newestLatchUs;
    };

    // Whole columns the plot moved on by since basis, if it may move on.
    std::optional<int> shiftFrom(const Basis &basis, const Basis &now,
                                 const RecordingReader &reader) const;

    std::vector<BusColumn> m_columns;
    TimelinePainter::LatchMarks m_marks;
    std::optional<Basis> m_basis;
    bool m_movedOn = false;
};
