// The bus timeline's costs: what recording adds to a port write (against the
// same write unwatched, in the same run), and one repaint of the plot with a
// full ring of 16 M events, at the widest zoom (the whole recording)
// and the narrowest (a few microseconds). A repaint here is what the live
// view does: the columns prepared anew, then drawn.
#include "BenchMain.h"
#include "WriteCycles.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedPortIo.h"
#include "timeline/BusRecorder.h"
#include "timeline/RecordingReader.h"
#include "ui/timeline/TimelineView.h"

#include <QImage>

#include <cstdint>

namespace {

void BM_UntracedWrite(benchmark::State &state)
{
    WriteCycles::unwatched(state);
}

// Into a ring that has grown to its limit already (the argument: 0 a ring
// of 1 M events filled beforehand), or one that grows as the writes arrive,
// a chunk at a time, each new page taken from the kernel on its first write
// (the argument: its limit in events).
void BM_RecordedWrite(benchmark::State &state)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    ObservedPortIo io(port, [&now] { return now; });
    const bool full = state.range(0) == 0;
    BusRecorder recorder(full ? std::size_t(1) << 20 : std::size_t(state.range(0)));
    if (full)
        for (std::size_t i = 0; i < recorder.capacity(); ++i)
            recorder.record({0, 0x378, 0, false});
    io.addObserver(&recorder);
    WriteCycles::run(state, io, &now);
    io.removeObserver(&recorder);
    state.counters["held_mib"] = double(recorder.allocatedBytes()) / (1 << 20);
}

// A full ring: data cycles 10 µs apart, E high 2 µs, a byte every cycle.
struct FullRing {
    FullRing()
    {
        std::uint64_t now = 0;
        for (std::size_t i = 0; i < recorder.capacity(); i += 3, now += 10) {
            recorder.record({now, 0x378, std::uint8_t(0x20 + i % 90), false});
            recorder.record({now + 1, 0x37A, 0x04, false});
            recorder.record({now + 3, 0x37A, 0x00, false});
        }
        reader.catchUp();
    }

    BusRecorder recorder;
    RecordingReader reader{recorder, 0x378, 270};
};

FullRing &fullRing()
{
    static FullRing ring;
    return ring;
}

// A whole repaint, or only its first half (the columns and marks prepared)
// or only its second (the drawing).
enum class Part { Both, Prepare, Draw };

void repaint(benchmark::State &state, bool widest, Part part = Part::Both)
{
    FullRing &ring = fullRing();
    TimelineView view(ring.reader);
    view.setLinesExpanded(true);
    view.setBusyShown(true);
    view.resize(1000, view.minimumSizeHint().height());
    const double last = double(ring.recorder.at(ring.recorder.end() - 1).micros);
    view.setScale(widest ? TimelineScale::fitted(0, last, view.plotWidth())
                         : TimelineScale{last / 2, TimelineScale::MinUsPerPx});
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.refresh();
    for (auto _ : state) {
        if (part != Part::Draw)
            view.refresh();
        if (part != Part::Prepare)
            view.render(&image);
    }
    state.counters["events"] = double(ring.recorder.end() - ring.recorder.begin());
}

// The plot's columns alone, from the summary, at the widest zoom.
void BM_ColumnsWidest(benchmark::State &state)
{
    FullRing &ring = fullRing();
    const double last = double(ring.recorder.at(ring.recorder.end() - 1).micros);
    const ColumnSpan span{0, last / 1000, 1000};
    for (auto _ : state)
        benchmark::DoNotOptimize(ring.reader.summary().columns(span));
}

void BM_RepaintWidest(benchmark::State &state)
{
    repaint(state, true);
}

// The widest repaint's halves.
void BM_PrepareWidest(benchmark::State &state)
{
    repaint(state, true, Part::Prepare);
}

void BM_DrawWidest(benchmark::State &state)
{
    repaint(state, true, Part::Draw);
}

void BM_RepaintNarrowest(benchmark::State &state)
{
    repaint(state, false);
}

} // namespace

BENCHMARK(BM_UntracedWrite);
BENCHMARK(BM_RecordedWrite)->Arg(0)->Arg(BusRecorder::DefaultCapacity);
BENCHMARK(BM_ColumnsWidest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWidest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareWidest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWidest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintNarrowest)->Unit(benchmark::kMillisecond);

TAVELO_WIDGET_BENCHMARK_MAIN();
