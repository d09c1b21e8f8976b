#include "ui/timeline/TimelinePainter.h"

#include "hd44780/Instruction.h"
#include "sim/Hd44780.h"
#include "timeline/LatchText.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

// Where the plot draws a run of columns in which a line or the byte moved as
// one rectangle, the picture must stay what a stroke per column drew.
class TestTimelinePainter : public QObject {
    Q_OBJECT

private slots:
    void columnStrokesCoverTheStrokes_data();
    void columnStrokesCoverTheStrokes();
    void busBandsMatchEveryStroke_data();
    void busBandsMatchEveryStroke();
    void decodedRowMatchesMarkByMark_data();
    void decodedRowMatchesMarkByMark();
    void marksMatchEveryLatch_data();
    void marksMatchEveryLatch();
};

namespace {

constexpr int Gutter = TimelineRows::GutterWidth;

// A picture of the plot drawn as the view draws it: beside the gutter,
// clipped to the plot, without antialiasing.
QImage plot(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QImage image(Gutter + width + 8, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(Gutter, 0);
    painter.setClipRect(QRect(0, 0, width, height));
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return image;
}

} // namespace

void TestTimelinePainter::columnStrokesCoverTheStrokes_data()
{
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("a line's trace, one column") << 1.5 << 10 << 11 << 4 << 20;
    QTest::newRow("a line's trace, a run") << 1.5 << 3 << 40 << 26 << 40;
    QTest::newRow("the byte's band") << 1.2 << 7 << 31 << 4 << 22;
    QTest::newRow("from the plot's left edge") << 1.5 << 0 << 6 << 4 << 14;
    QTest::newRow("up to the plot's right edge") << 1.2 << 50 << 64 << 30 << 48;
}

void TestTimelinePainter::columnStrokesCoverTheStrokes()
{
    QFETCH(double, penWidth);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, top);
    QFETCH(int, bottom);
    const int width = 64;
    const QImage strokes = plot(width, 60, [&](QPainter &painter) {
        painter.setPen(QPen(Qt::white, penWidth));
        for (int x = from; x < to; ++x)
            painter.drawLine(QLineF(x + 0.5, top, x + 0.5, bottom));
    });
    const QImage filled = plot(width, 60, [&](QPainter &painter) {
        painter.fillRect(TimelinePainter::columnStrokes(from, to, top, bottom), Qt::white);
    });
    QCOMPARE(filled, strokes);
}

void TestTimelinePainter::busBandsMatchEveryStroke_data()
{
    // X: the byte changed in the column. The stretches between are kept
    // shorter than the byte's words, which are not what is tested here.
    QTest::addColumn<QString>("changes");
    QTest::newRow("one change") << QStringLiteral("....X....");
    QTest::newRow("two side by side") << QStringLiteral("...XX...X");
    QTest::newRow("bands too short to hide a cross")
        << QStringLiteral("XXXXXXX..XXXXXXXX...XXXXXXXXX.");
    QTest::newRow("long bands, and one to the edge") << QStringLiteral(
        "..XXXXXXXXXXXXXXXXXXXXXXXX....XXXXXXXXXXXXXXXXXX.X.XXXXXXXXXXXXXXXXXXXX");
    QTest::newRow("a change in every column") << QString(120, QLatin1Char('X'));
}

// The band against the strokes that used to draw it: a cross for every
// change, a vertical stroke to each next one, the rails in between.
void TestTimelinePainter::busBandsMatchEveryStroke()
{
    QFETCH(QString, changes);
    const int width = int(changes.size());
    std::vector<BusColumn> columns(std::size_t(width), BusColumn{});
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)].dataChanged = changes[x] == QLatin1Char('X');
    const TimelineRow row{TimelineRow::Bus, 0, 10, 26, QStringLiteral("Data")};
    const TimelineScale scale{0, 1};
    const TimelinePainter::LatchMarks marks;
    const TimelinePainter::Frame frame{scale, width, columns, marks, 0, {}, nullptr};
    const TimelinePainter::Palette palette;
    const int height = row.top + row.height + 10;

    const QImage drawn = plot(width, height, [&](QPainter &painter) {
        TimelinePainter::drawRow(painter, frame, row, palette);
    });
    const QImage everyStroke = plot(width, height, [&](QPainter &painter) {
        const double top = row.top + 4;
        const double bottom = row.top + row.height - 4;
        QList<QLineF> lines;
        const auto rails = [&](int from, int to) {
            lines << QLineF(from + 2, top, to - 2, top) << QLineF(from + 2, bottom, to - 2, bottom);
        };
        int stable = 0;
        for (int x = 0; x < width; ++x) {
            if (!columns[std::size_t(x)].dataChanged)
                continue;
            if (x > stable)
                rails(stable, x);
            lines << QLineF(x - 2, top, x + 2, bottom) << QLineF(x - 2, bottom, x + 2, top);
            if (x + 1 < width && columns[std::size_t(x + 1)].dataChanged)
                lines << QLineF(x + 0.5, top, x + 0.5, bottom);
            stable = x + 1;
        }
        if (stable < width)
            rails(stable, width + 2);
        painter.setPen(QPen(palette.bus, 1.2));
        painter.drawLines(lines);
    });
    QCOMPARE(drawn, everyStroke);
}

void TestTimelinePainter::decodedRowMatchesMarkByMark_data()
{
    // A mark a character: f a latch taken in time, F one that broke the
    // timing, L one the controller lost, . none.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("a latch in every column")
        << QStringLiteral("fffffFFFFFFFFLLLfffLFLFLFLffffFFFFFFFFFFFFLLLLLLfffffffff");
    QTest::newRow("labels with room") << QStringLiteral("f.............................F....."
                                                        "..........................L...........");
    QTest::newRow("some with room, some crowded")
        << QStringLiteral("F...FFfL...............................f..F.FFFFFF.........");
}

// Drawn in runs of one colour against drawn one mark after another.
void TestTimelinePainter::decodedRowMatchesMarkByMark()
{
    QFETCH(QString, pattern);
    std::vector<TimelinePainter::LatchMark> marks;
    for (int x = 0; x < pattern.size(); ++x) {
        if (pattern[x] == QLatin1Char('.'))
            continue;
        DecodedLatch latch;
        latch.isData = true;
        latch.value = 0x41;
        latch.executed = pattern[x] != QLatin1Char('L');
        latch.failed = pattern[x] == QLatin1Char('F') ? 1 : 0;
        // Edges anywhere inside their pixel columns.
        marks.push_back({latch, x + 0.1 * (x % 10), LatchText::label(latch)});
    }
    const int width = int(pattern.size());
    const TimelineRow row{TimelineRow::Decoded, 0, 10, 40, QStringLiteral("Latched")};
    const TimelineScale scale{0, 1};
    const std::vector<BusColumn> columns;
    TimelinePainter::LatchMarks latchMarks;
    latchMarks.decoded = marks;
    const TimelinePainter::Frame frame{scale, width, columns, latchMarks, 0, {}, nullptr};
    const TimelinePainter::Palette palette;
    const int height = row.top + row.height + 10;

    const QImage drawn = plot(width, height, [&](QPainter &painter) {
        TimelinePainter::drawRow(painter, frame, row, palette);
    });
    const QImage markByMark = plot(width, height, [&](QPainter &painter) {
        painter.setFont(QFont(painter.font().family(), 8));
        const QFontMetrics metrics(painter.font());
        const double baseline = row.top + row.height / 2.0 + metrics.ascent() / 2.0;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const DecodedLatch &latch = marks[i].latch;
            const double x = marks[i].x;
            const bool trouble = latch.failed != 0 || !latch.executed;
            painter.setPen(QPen(trouble ? palette.trouble : palette.text, 1));
            painter.drawLine(QLineF(x, row.top + 2, x, row.top + row.height - 2));
            if (latch.failed != 0) {
                // In the middle of the edge's pixel column.
                const double middle = std::floor(x) + 0.5;
                const QPointF flag[] = {
                    {middle, row.top + 2.0}, {middle + 7, row.top + 5.0}, {middle, row.top + 8.0}};
                painter.setBrush(palette.trouble);
                painter.drawPolygon(flag, 3);
                painter.setBrush(Qt::NoBrush);
            }
            const double room = TimelinePainter::labelRoom(marks, i, width);
            if (room >= TimelinePainter::MinLabelRoom)
                painter.drawText(QPointF(x + 4, baseline),
                                 metrics.elidedText(marks[i].text, Qt::ElideRight, int(room)));
        }
    });
    QCOMPARE(drawn, markByMark);
}

namespace {

// The first latch of each pixel column, found by looking at every latch
// from fromUs to the plot's right edge.
std::vector<TimelinePainter::LatchMark> everyLatch(const TimelineScale &scale, int width,
                                                   const std::deque<DecodedLatch> &latches,
                                                   double fromUs)
{
    std::vector<TimelinePainter::LatchMark> marks;
    double nextPixelUs = -std::numeric_limits<double>::infinity();
    for (const DecodedLatch &latch : latches) {
        const double fall = double(latch.fallUs);
        if (fall < fromUs || fall < nextPixelUs)
            continue;
        if (fall > scale.endUs(width))
            break;
        const double x = scale.xOf(fall);
        marks.push_back({latch, x, {}});
        nextPixelUs = scale.timeAt(std::floor(x) + 1);
    }
    return marks;
}

} // namespace

void TestTimelinePainter::marksMatchEveryLatch_data()
{
    // The plot starts 100 pixels before this latch.
    QTest::addColumn<int>("latch");
    QTest::addColumn<double>("usPerPx");
    QTest::newRow("the whole recording, many latches a pixel") << 0 << 3000.0;
    QTest::newRow("a few latches a pixel") << 5300 << 9.0;
    QTest::newRow("zoomed in, room for labels") << 12'345 << 0.5;
    QTest::newRow("pixels of odd widths") << 850 << 7.3;
}

// Latches in bursts with long quiet stretches between, some of them lost:
// the marks, found by looking near where the last pixel's step ended, are
// those that looking at every latch finds, with words where they have room.
void TestTimelinePainter::marksMatchEveryLatch()
{
    QFETCH(int, latch);
    QFETCH(double, usPerPx);
    QRandomGenerator random(7);
    std::deque<DecodedLatch> latches;
    std::uint64_t now = 50'000;
    for (int i = 0; i < 20'000; ++i) {
        now += i % 500 == 0 ? 20'000 + random.bounded(60'000) : random.bounded(12);
        DecodedLatch latch;
        latch.riseUs = now;
        latch.fallUs = now;
        latch.value = std::uint8_t(random.bounded(256));
        latch.isData = random.bounded(2) == 0;
        latch.executed = random.bounded(10) != 0;
        latch.busyNs = 40'000;
        latches.push_back(latch);
    }
    const int width = 900;
    const TimelineScale scale{double(latches[std::size_t(latch)].fallUs) - 100 * usPerPx, usPerPx};
    const TimelinePainter::LatchMarks marks =
        TimelinePainter::latchMarks(scale, width, latches, true);

    const std::vector<TimelinePainter::LatchMark> decoded =
        everyLatch(scale, width, latches, scale.startUs);
    QVERIFY(decoded.size() > 10);
    QCOMPARE(marks.decoded.size(), decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        QCOMPARE(marks.decoded[i].latch, decoded[i].latch);
        QCOMPARE(marks.decoded[i].x, decoded[i].x);
        const bool room =
            TimelinePainter::labelRoom(decoded, i, width) >= TimelinePainter::MinLabelRoom;
        QCOMPARE(marks.decoded[i].text, room ? LatchText::label(decoded[i].latch) : QString());
    }
    // The busy lane's from as far back as clear display keeps the slowest
    // controller busy.
    const double longestBusyUs =
        double(Hd44780::executionTimeNs(false, Instruction::clearDisplay(),
                                        std::ranges::min(Hd44780::CommonOscillatorsKhz))) /
        1000.0;
    const std::vector<TimelinePainter::LatchMark> busy =
        everyLatch(scale, width, latches, scale.startUs - longestBusyUs);
    QVERIFY(busy.size() > decoded.size() || latch == 0);
    // The lane draws those left of the plot, then the decoded row's.
    std::vector<TimelinePainter::LatchMark> lane = marks.busy;
    lane.insert(lane.end(), marks.decoded.begin(), marks.decoded.end());
    QCOMPARE(lane.size(), busy.size());
    for (std::size_t i = 0; i < busy.size(); ++i) {
        QCOMPARE(lane[i].latch, busy[i].latch);
        QCOMPARE(lane[i].x, busy[i].x);
    }
}

QTEST_MAIN(TestTimelinePainter)
#include "tst_timelinepainter.moc"
