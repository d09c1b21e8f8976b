#include "ui/timeline/TimelinePainter.h"

#include "hd44780/Instruction.h"
#include "hd44780/LcdWiring.h"
#include "sim/Hd44780.h"
#include "timeline/LatchText.h"
#include "timeline/TimeSearch.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace TimelinePainter {

namespace {

constexpr int Pad = 4;                 // between a row's edge and its trace
constexpr double StrokeWidth = 1.5;    // a line's trace
constexpr double BusStrokeWidth = 1.2; // the byte's rails and crosses
// A cross drawn for column x reaches columns x - 3 to x + 2; one more to
// be sure.
constexpr int CrossReach = 4;

// Whether a line was seen high / low in a column, for one row.
struct Levels {
    bool high;
    bool low;
};

Levels levels(const BusColumn &column, const TimelineRow &row)
{
    switch (row.kind) {
    case TimelineRow::DataLine: {
        const auto bit = std::uint8_t(1u << row.bit);
        return {(column.dataHigh & bit) != 0, (column.dataLow & bit) != 0};
    }
    case TimelineRow::Enable:
    case TimelineRow::WireEnable:
        return {(column.controlHigh & LcdWiring::EnableBit) != 0,
                (column.controlLow & LcdWiring::EnableBit) != 0};
    default: // RS is high where the port's bit is low
        return {(column.controlLow & LcdWiring::SelectBit) != 0,
                (column.controlHigh & LcdWiring::SelectBit) != 0};
    }
}

// Columns before the first recorded event show nothing.
int firstKnownColumn(const Frame &frame, double startUs)
{
    return std::clamp(int(std::ceil(frame.scale.xOf(startUs))), 0, frame.width);
}

// The lines a row is drawn from: the program's port, or the wire below.
struct Lane {
    const std::vector<BusColumn> &columns;
    double startUs;
};

// A digital line: runs of one level as one stroke, a column where the line
// moved as a vertical stroke.
void drawLevels(QPainter &painter, const Frame &frame, const Lane &lane, const TimelineRow &row,
                const Palette &palette)
{
    const int yHigh = row.top + Pad;
    const int yLow = row.top + row.height - Pad;
    QList<QLineF> lines;
    // Runs of columns where the line moved: where every column moves, as at
    // the widest zoom, one rectangle instead of a stroke a column.
    QList<QRect> moved;
    int movedFrom = -1;
    const auto endMoved = [&](int end) {
        if (movedFrom >= 0)
            moved << columnStrokes(movedFrom, end, yHigh, yLow);
        movedFrom = -1;
    };
    int runStart = -1;
    bool runHigh = false;
    const auto flush = [&](int end) {
        if (runStart >= 0) {
            const double y = runHigh ? yHigh : yLow;
            lines << QLineF(runStart, y, end, y);
        }
        runStart = -1;
    };
    const int first = firstKnownColumn(frame, lane.startUs);
    for (int x = first; x < int(lane.columns.size()); ++x) {
        const Levels seen = levels(lane.columns[std::size_t(x)], row);
        if (seen.high && seen.low) {
            flush(x);
            if (movedFrom < 0)
                movedFrom = x;
            continue;
        }
        endMoved(x);
        if (runStart >= 0 && runHigh != seen.high) {
            flush(x);
            lines << QLineF(x, yHigh, x, yLow);
        }
        if (runStart < 0) {
            runStart = x;
            runHigh = seen.high;
        }
    }
    flush(int(lane.columns.size()));
    endMoved(int(lane.columns.size()));
    painter.setPen(QPen(palette.line, StrokeWidth));
    painter.drawLines(lines);
    for (const QRect &rect : moved)
        painter.fillRect(rect, palette.line);
}

// The data byte as a bus: two rails with the value in each stable stretch,
// a cross where it changes, a filled band where it changes faster than the
// pixels can show. On the wire only DB7-DB4 count: one hex digit.
void drawBus(QPainter &painter, const Frame &frame, const Lane &lane, const TimelineRow &row,
             const Palette &palette, bool upperNibble)
{
    const std::vector<BusColumn> &columns = lane.columns;
    // A bit seen both ways moved inside the column.
    const auto changed = [upperNibble](const BusColumn &column) {
        return upperNibble ? (column.dataHigh & column.dataLow & 0xF0) != 0 : column.dataChanged;
    };
    const double top = row.top + Pad;
    const double bottom = row.top + row.height - Pad;
    QList<QLineF> lines;
    painter.setFont(QFont(painter.font().family(), 8));
    const QFontMetrics metrics(painter.font());
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 6;
    const auto endRun = [&](int from, int to, std::uint8_t value) {
        lines << QLineF(from + 2, top, to - 2, top) << QLineF(from + 2, bottom, to - 2, bottom);
        if (to - from >= textWidth) {
            painter.setPen(palette.text);
            painter.drawText(QRectF(from, top, to - from, bottom - top), Qt::AlignCenter,
                             upperNibble ? QString::number(value >> 4, 16).toUpper()
                                         : LatchText::hexByte(value));
        }
    };
    const int first = firstKnownColumn(frame, lane.startUs);
    const int end = int(columns.size());
    QList<QRect> bands;
    int runStart = first;
    int x = first;
    while (x < end) {
        if (!changed(columns[std::size_t(x)])) {
            ++x;
            continue;
        }
        if (x > runStart)
            endRun(runStart, x, columns[std::size_t(x - 1)].data);
        int last = x;
        while (last + 1 < end && changed(columns[std::size_t(last + 1)]))
            ++last;
        // One change in the column is a cross; where the next column changed
        // too, a vertical stroke joins them into a band. The band's strokes
        // are one rectangle, which hides the crosses well inside it.
        for (int c = x; c <= last; ++c)
            if (c - x < CrossReach || last - c < CrossReach)
                lines << QLineF(c - 2, top, c + 2, bottom) << QLineF(c - 2, bottom, c + 2, top);
        if (last > x)
            bands << columnStrokes(x, last, row.top + Pad, row.top + row.height - Pad);
        runStart = last + 1;
        x = last + 1;
    }
    if (runStart < end)
        endRun(runStart, end + 2, columns.back().data);
    painter.setPen(QPen(palette.bus, BusStrokeWidth));
    painter.drawLines(lines);
    for (const QRect &band : bands)
        painter.fillRect(band, palette.bus);
}

// The red flag of a broken timing on an edge whose pixel column starts at
// 0, its mast 2 pixels below top; outlined and filled in colour.
void drawFlag(QPainter &painter, double left, double top, const QColor &colour)
{
    const double x = left + 0.5;
    const QPointF flag[] = {{x, top + 2.0}, {x + 7, top + 5.0}, {x, top + 8.0}};
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    painter.drawPolygon(flag, 3);
}

// The flag drawn once, FlagMargin pixels in from the picture's left and top
// edges: a thousand flags are a thousand small copies, not a thousand
// polygons.
constexpr int FlagMargin = 2;
const QImage &flagPicture(const QColor &colour)
{
    static QImage picture;
    if (picture.isNull() || picture.pixelColor(FlagMargin, FlagMargin + 3) != colour) {
        picture = QImage(12, 12, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        drawFlag(painter, FlagMargin, FlagMargin - 2, colour);
    }
    return picture;
}

QColor latchColour(const DecodedLatch &latch, const Palette &palette)
{
    return latch.failed != 0 || !latch.executed ? palette.trouble : palette.text;
}

void drawDecoded(QPainter &painter, const Frame &frame, const std::vector<LatchMark> &marks,
                 const TimelineRow &row, const Palette &palette)
{
    painter.setFont(QFont(painter.font().family(), 8));
    const QFontMetrics metrics(painter.font());
    const double baseline = row.top + row.height / 2.0 + metrics.ascent() / 2.0;
    // Marks of one colour in a row are drawn together, edges first: inside
    // such a run nothing of another colour lies over anything, so the order
    // does not show, and a thousand edges cost one call.
    QList<QLineF> edges;
    const QImage &flag = flagPicture(palette.trouble);
    for (std::size_t from = 0; from < marks.size();) {
        const QColor colour = latchColour(marks[from].latch, palette);
        std::size_t to = from;
        edges.clear();
        for (; to < marks.size() && latchColour(marks[to].latch, palette) == colour; ++to)
            edges << QLineF(marks[to].x, row.top + 2, marks[to].x, row.top + row.height - 2);
        painter.setPen(QPen(colour, 1));
        painter.drawLines(edges);
        for (std::size_t i = from; i < to; ++i) {
            // A broken timing: a red flag on the edge.
            if (marks[i].latch.failed != 0)
                painter.drawImage(
                    QPoint(int(std::floor(marks[i].x)) - FlagMargin, row.top + 2 - FlagMargin),
                    flag);
        }
        for (std::size_t i = from; i < to; ++i) {
            // The label gets the room up to the next latch, shortened to fit.
            const double room = labelRoom(marks, i, frame.width);
            if (room >= MinLabelRoom)
                painter.drawText(QPointF(marks[i].x + 4, baseline),
                                 metrics.elidedText(marks[i].text, Qt::ElideRight, int(room)));
        }
        from = to;
    }
}

void drawBusy(QPainter &painter, const Frame &frame, const TimelineRow &row, const Palette &palette)
{
    const QRectF lane(0, row.top + Pad, frame.width, row.height - 2 * Pad);
    std::vector<const LatchMark *> lost;
    for (const std::vector<LatchMark> *marks : {&frame.marks.busy, &frame.marks.decoded}) {
        for (const LatchMark &mark : *marks) {
            const double x = mark.x;
            if (!mark.latch.executed) {
                painter.fillRect(QRectF(x - 1, lane.top() - 2, 3, lane.height() + 4),
                                 palette.trouble);
                lost.push_back(&mark);
                continue;
            }
            const double end =
                frame.scale.xOf(double(mark.latch.fallUs) + mark.latch.busyNs / 1000.0);
            painter.fillRect(QRectF(x, lane.top(), std::max(end - x, 1.0), lane.height()),
                             palette.busy);
        }
    }
    // Where there is room, a lost byte says how long the controller was
    // still busy.
    painter.setFont(QFont(painter.font().family(), 7));
    const QFontMetrics metrics(painter.font());
    painter.setPen(palette.trouble);
    for (std::size_t i = 0; i < lost.size(); ++i) {
        const double x = lost[i]->x;
        const double room = (i + 1 < lost.size() ? lost[i + 1]->x : frame.width) - x - 8;
        // Bytes lost left of the plot, where the note would not show, are
        // passed over: shaping text is the dearest thing drawn here.
        if (room < 40 || x + room < 0)
            continue;
        const QString note =
            metrics.elidedText(LatchText::lostNote(lost[i]->latch), Qt::ElideRight, int(room));
        // On the lane's background, so it reads over a busy bar.
        const QRectF box(x + 3, lane.top() - 2, metrics.horizontalAdvance(note) + 4,
                         lane.height() + 4);
        painter.fillRect(box, palette.background);
        painter.drawText(box, Qt::AlignCenter, note);
    }
}

// One box per I2C write over the time it took, its bytes shortened to the
// room up to the next one: outlined where every byte was acknowledged, red
// where the address was not (or the bus failed).
void drawTransfers(QPainter &painter, const Frame &frame, const TimelineRow &row,
                   const Palette &palette)
{
    const std::vector<TransferMark> &marks = frame.wire->transfers;
    painter.setFont(QFont(painter.font().family(), 8));
    const QFontMetrics metrics(painter.font());
    const double top = row.top + Pad;
    const double height = row.height - 2 * Pad;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const TransferMark &mark = marks[i];
        const double next = i + 1 < marks.size() ? marks[i + 1].x : double(frame.width);
        const double room = next - mark.x - 3;
        const QRectF box(mark.x, top, std::max(mark.endX - mark.x, 1.0), height);
        if (!mark.acknowledged)
            painter.fillRect(box, palette.trouble);
        painter.setPen(QPen(mark.acknowledged ? palette.line : palette.trouble, 1));
        painter.drawRect(box);
        if (room < 24)
            continue;
        // The words may run past a short box, up to the next one.
        const QString text = metrics.elidedText(mark.text, Qt::ElideRight, int(room) - 6);
        const QRectF words(mark.x + 4, top, room - 4, height);
        painter.setPen(mark.acknowledged ? palette.text : palette.trouble);
        if (!mark.acknowledged && metrics.horizontalAdvance(text) + 8 <= box.width())
            painter.setPen(palette.background);
        painter.drawText(words, Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

// The first latch of each pixel column that has one, from the first at or
// after fromUs for as long as more(its time) holds, in at most about
// `columns` columns; no words yet.
template <typename More>
std::vector<LatchMark> firstOfEachColumn(const TimelineScale &scale,
                                         const std::deque<DecodedLatch> &latches, double fromUs,
                                         std::size_t columns, More more)
{
    std::vector<LatchMark> marks;
    marks.reserve(columns + 1);
    // A latch falls before us when its whole microsecond does.
    const auto atOrAfter = [](double us) { return us <= 0 ? 0 : std::uint64_t(std::ceil(us)); };
    const auto fallOf = [&latches](std::uint64_t i) { return latches[i].fallUs; };
    const std::uint64_t end = latches.size();
    std::uint64_t i = firstAtOrAfter(0, end, atOrAfter(fromUs), fallOf);
    // Neighbouring pixel columns mostly hold as many latches as each other:
    // looking near that far on keeps the reads of the deque close together.
    std::uint64_t lastStep = 1;
    while (i < end && more(double(latches[i].fallUs))) {
        const DecodedLatch &latch = latches[i];
        const double x = scale.xOf(double(latch.fallUs));
        marks.push_back({latch, x, {}});
        // The rest of this pixel column would draw over the same pixels.
        const std::uint64_t next = firstAtOrAfterNear(
            i + 1, end, i + lastStep, atOrAfter(scale.timeAt(std::floor(x) + 1)), fallOf);
        lastStep = next - i;
        i = next;
    }
    return marks;
}

// The decoded row's marks over the plot, with words where they have room:
// shaping a thousand labels that will not be drawn would cost more than all
// the rest.
std::vector<LatchMark> decodedMarks(const TimelineScale &scale, int width,
                                    const std::deque<DecodedLatch> &latches)
{
    const double endUs = scale.endUs(width);
    std::vector<LatchMark> marks =
        firstOfEachColumn(scale, latches, scale.startUs, std::size_t(std::max(width, 0)),
                          [endUs](double us) { return us <= endUs; });
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (labelRoom(marks, i, width) >= MinLabelRoom)
            marks[i].text = LatchText::label(marks[i].latch);
    return marks;
}

} // namespace

double labelRoom(const std::vector<LatchMark> &marks, std::size_t i, int width)
{
    return (i + 1 < marks.size() ? marks[i + 1].x : double(width)) - marks[i].x - 8;
}

QRect columnStrokes(int from, int to, int top, int bottom)
{
    return {from, top - 1, to - from, bottom - top + 2};
}

namespace {

// The busy lane's marks left of the plot, those whose busy time may reach
// into it.
std::vector<LatchMark> busyReachingIn(const TimelineScale &scale,
                                      const std::deque<DecodedLatch> &latches)
{
    // The longest a byte keeps the controller busy: clear display at the
    // slowest oscillator in use.
    const double longestBusyUs =
        double(Hd44780::executionTimeNs(false, Instruction::clearDisplay(),
                                        std::ranges::min(Hd44780::CommonOscillatorsKhz))) /
        1000.0;
    const double startUs = scale.startUs;
    return firstOfEachColumn(scale, latches, startUs - longestBusyUs,
                             std::size_t(std::ceil(longestBusyUs / scale.usPerPx)),
                             [startUs](double us) { return us < startUs; });
}

} // namespace

LatchMarks latchMarks(const TimelineScale &scale, int width,
                      const std::deque<DecodedLatch> &latches, bool withBusy)
{
    LatchMarks marks;
    marks.decoded = decodedMarks(scale, width, latches);
    if (!withBusy)
        return marks;
    marks.busy = busyReachingIn(scale, latches);
    return marks;
}

LatchMarks shiftedMarks(const LatchMarks &before, int shiftColumns, double fromUs,
                        const TimelineScale &scale, int width,
                        const std::deque<DecodedLatch> &latches, bool withBusy)
{
    // The marks of the columns left of fromUs's stay, moved by whole
    // columns; those before covered the plot before, and no further.
    const double fromColumn = std::min(std::floor(scale.xOf(fromUs)), double(width - shiftColumns));
    const auto shifted = [shiftColumns](LatchMark mark) {
        mark.x -= shiftColumns;
        return mark;
    };
    const auto kept = [fromColumn](const LatchMark &mark) {
        return mark.x >= 0 && mark.x < fromColumn;
    };
    LatchMarks marks;
    for (const LatchMark &old : before.decoded)
        if (const LatchMark mark = shifted(old); kept(mark))
            marks.decoded.push_back(mark);
    const std::size_t keptCount = marks.decoded.size();
    const double endUs = scale.endUs(width);
    std::vector<LatchMark> walked = firstOfEachColumn(
        scale, latches, std::max(scale.timeAt(fromColumn), scale.startUs),
        std::size_t(std::max(width - fromColumn, 0.0)), [endUs](double us) { return us <= endUs; });
    marks.decoded.insert(marks.decoded.end(), walked.begin(), walked.end());
    // The last kept mark's room may have changed with the marks after it.
    for (std::size_t i = keptCount > 0 ? keptCount - 1 : 0; i < marks.decoded.size(); ++i)
        marks.decoded[i].text = labelRoom(marks.decoded, i, width) >= MinLabelRoom
                                    ? LatchText::label(marks.decoded[i].latch)
                                    : QString();
    if (withBusy)
        marks.busy = busyReachingIn(scale, latches);
    return marks;
}

void wireMarks(WireLanes &lanes, const TimelineScale &scale, int width,
               const std::deque<DecodedLatch> &latches, const WireRecorder &wire)
{
    lanes.decoded = decodedMarks(scale, width, latches);
    lanes.transfers.clear();
    const double endUs = scale.endUs(width);
    std::uint64_t n =
        wire.lowerBoundTransfer(std::uint64_t(std::ceil(std::max(scale.startUs, 0.0))));
    while (n < wire.transfersEnd() && double(wire.transfer(n).micros) <= endUs) {
        const WireTransfer &transfer = wire.transfer(n);
        const double x = scale.xOf(double(WireRecorder::startOf(transfer)));
        lanes.transfers.push_back({x, scale.xOf(double(transfer.micros)),
                                   LatchText::transfer(transfer),
                                   transfer.result == I2cBus::Result::Written});
        // The rest of this pixel column would draw over the same pixels.
        const double end = lanes.transfers.back().endX;
        n = std::max(n + 1, wire.lowerBoundTransfer(
                                std::uint64_t(std::ceil(scale.timeAt(std::floor(end) + 1)))));
    }
}

void drawGrid(QPainter &painter, const Frame &frame, const std::vector<TimelineRow> &rows,
              const Palette &palette)
{
    const int height = TimelineRows::height(rows);
    painter.fillRect(QRect(0, 0, frame.width, height), palette.background);
    const double noDataEnd =
        std::clamp(frame.scale.xOf(frame.dataStartUs), 0.0, double(frame.width));
    if (noDataEnd > 0)
        painter.fillRect(QRectF(0, 0, noDataEnd, height), QBrush(palette.noData, Qt::BDiagPattern));
    const double step = frame.scale.gridStepUs(110);
    painter.setFont(QFont(painter.font().family(), 8));
    const int axisHeight = rows.front().height;
    for (double t = std::ceil(frame.scale.startUs / step) * step;
         t <= frame.scale.endUs(frame.width); t += step) {
        const double x = frame.scale.xOf(t);
        painter.setPen(palette.grid);
        painter.drawLine(QLineF(x, axisHeight - 4, x, height));
        painter.setPen(palette.text);
        painter.drawText(QPointF(x + 3, axisHeight - 7), TimelineScale::gridLabel(t, step));
    }
    painter.setPen(palette.grid);
    for (const TimelineRow &row : rows)
        painter.drawLine(0, row.top + row.height - 1, frame.width, row.top + row.height - 1);
}

void drawRow(QPainter &painter, const Frame &frame, const TimelineRow &row, const Palette &palette)
{
    switch (row.kind) {
    case TimelineRow::Axis:
        return;
    case TimelineRow::Bus:
        return drawBus(painter, frame, {frame.columns, frame.dataStartUs}, row, palette, false);
    case TimelineRow::Decoded:
        return drawDecoded(painter, frame, frame.marks.decoded, row, palette);
    case TimelineRow::Busy:
        return drawBusy(painter, frame, row, palette);
    case TimelineRow::DataLine:
    case TimelineRow::Enable:
    case TimelineRow::Select:
        return drawLevels(painter, frame, {frame.columns, frame.dataStartUs}, row, palette);
    default:
        break;
    }
    if (!frame.wire)
        return;
    const Lane wire{frame.wire->columns, frame.wire->startUs};
    switch (row.kind) {
    case TimelineRow::WireBus:
        return drawBus(painter, frame, wire, row, palette, true);
    case TimelineRow::WireDecoded:
        return drawDecoded(painter, frame, frame.wire->decoded, row, palette);
    case TimelineRow::I2c:
        return drawTransfers(painter, frame, row, palette);
    default:
        return drawLevels(painter, frame, wire, row, palette);
    }
}

void drawCursors(QPainter &painter, const Frame &frame, int height, const Palette &palette)
{
    painter.setFont(QFont(painter.font().family(), 8, QFont::Bold));
    const QFontMetrics metrics(painter.font());
    for (std::size_t i = 0; i < frame.cursors.size(); ++i) {
        if (!frame.cursors[i])
            continue;
        const double x = frame.scale.xOf(*frame.cursors[i]);
        if (x < 0 || x > frame.width)
            continue;
        painter.setPen(QPen(palette.cursor, 1, Qt::DashLine));
        painter.drawLine(QLineF(x, 0, x, height));
        // The letter in a tab at the foot, clear of the axis labels.
        const QString letter = i == 0 ? QStringLiteral("A") : QStringLiteral("B");
        const QRectF tab(x - 6, height - metrics.height() - 2, 12, metrics.height() + 2);
        painter.fillRect(tab, palette.cursor);
        painter.setPen(palette.background);
        painter.drawText(tab, Qt::AlignCenter, letter);
    }
}

} // namespace TimelinePainter
