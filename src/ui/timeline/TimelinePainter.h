#pragma once

#include "timeline/BusColumns.h"
#include "timeline/LatchDecoder.h"
#include "timeline/WireRecorder.h"
#include "ui/timeline/TimelineRows.h"
#include "ui/timeline/TimelineScale.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <deque>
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

// A latch where it is drawn, the first of its pixel column, with its words:
// the label on the decoded row, the lost note (if any) on the busy lane.
struct LatchMark {
    DecodedLatch latch;
    double x = 0;
    QString text;
};

struct LatchMarks {
    std::vector<LatchMark> decoded;
    // Left of the plot, as far as a busy time can reach into it, with no
    // words: the busy lane draws these, then the decoded row's.
    std::vector<LatchMark> busy;
};

// An I2C write where it is drawn, the first of its pixel column.
struct TransferMark {
    double x = 0; // where it began
    double endX = 0;
    QString text;
    bool acknowledged = true;
};

// The wire's lanes: its columns, its latches and its I2C writes.
struct WireLanes {
    std::vector<BusColumn> columns;
    double startUs = 0; // nothing recorded on the wire before
    std::vector<LatchMark> decoded;
    std::vector<TransferMark> transfers;
};

// What the rows' vertical strokes at x + 0.5 from top to bottom (whole
// pixels) cover, for each column x from `from` up to `to`: with the pens
// the rows draw in (at most 1.5 pixels wide, square caps, never
// antialiased), exactly this rectangle, which costs one fill instead of a
// stroke each.
QRect columnStrokes(int from, int to, int top, int bottom);

// The room a decoded mark's label has, up to the next mark; below
// MinLabelRoom it is neither drawn nor made.
constexpr double MinLabelRoom = 24;
double labelRoom(const std::vector<LatchMark> &marks, std::size_t i, int width);

// What the view prepares when the latches or the scale move, so that a
// paint only draws; the busy lane's marks only when it is shown.
LatchMarks latchMarks(const TimelineScale &scale, int width,
                      const std::deque<DecodedLatch> &latches, bool withBusy);
// The marks of scale, from before's: those of a scale shiftColumns whole
// columns to the left with the same zoom, when no latch held now and not
// then falls before fromUs. Only the columns from fromUs on are walked again,
// so a plot following a live recording pays for the columns that came in.
LatchMarks shiftedMarks(const LatchMarks &before, int shiftColumns, double fromUs,
                        const TimelineScale &scale, int width,
                        const std::deque<DecodedLatch> &latches, bool withBusy);
// The wire's marks: its latches and, from wire, its I2C writes.
void wireMarks(WireLanes &lanes, const TimelineScale &scale, int width,
               const std::deque<DecodedLatch> &latches, const WireRecorder &wire);

struct Frame {
    const TimelineScale &scale;
    int width = 0;
    const std::vector<BusColumn> &columns;
    const LatchMarks &marks;
    double dataStartUs = 0; // nothing recorded before
    std::array<std::optional<double>, 2> cursors;
    const WireLanes *wire = nullptr; // with the wire's rows
};

void drawGrid(QPainter &painter, const Frame &frame, const std::vector<TimelineRow> &rows,
              const Palette &palette);
void drawRow(QPainter &painter, const Frame &frame, const TimelineRow &row, const Palette &palette);
void drawCursors(QPainter &painter, const Frame &frame, int height, const Palette &palette);

} // namespace TimelinePainter
