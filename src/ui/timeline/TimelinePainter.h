#pragma once

#include "timeline/BusColumns.h"
#include "timeline/LatchDecoder.h"
#include "ui/timeline/TimelineRows.h"
#include "ui/timeline/TimelineScale.h"

#include <QColor>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// Draws the timeline's rows from what the view prepared: the columns of the
// lines (never one stroke per event) and at most one latch per pixel column.
// The painter's origin is the plot's left edge.
namespace TimelinePainter {

struct Palette {
    QColor background{0x1d, 0x21, 0x26};
    QColor grid{0x33, 0x3a, 0x42};
    QColor text{0xe6, 0xe6, 0xe6};
    QColor line{0x6c, 0xe0, 0x7a};
    QColor bus{0x68, 0xc8, 0xf0};
    QColor busy{0xe0, 0xa8, 0x40};
    QColor trouble{0xff, 0x50, 0x50};
    QColor cursor{0xf0, 0xe0, 0x60};
    QColor noData{0x2b, 0x2b, 0x2b};
};

struct Frame {
    const TimelineScale &scale;
    int width = 0;
    const std::vector<BusColumn> &columns;
    const std::deque<DecodedLatch> &latches;
    double dataStartUs = 0; // nothing recorded before
    std::array<std::optional<double>, 2> cursors;
};

void drawGrid(QPainter &painter, const Frame &frame, const std::vector<TimelineRow> &rows,
              const Palette &palette);
void drawRow(QPainter &painter, const Frame &frame, const TimelineRow &row, const Palette &palette);
void drawCursors(QPainter &painter, const Frame &frame, int height, const Palette &palette);

// Calls f(latch, x) for the first latch of each pixel column that has one,
// from marginUs before the left edge to the right edge.
void forVisibleLatches(const Frame &frame, double marginUs,
                       const std::function<void(const DecodedLatch &, double x)> &f);

} // namespace TimelinePainter
