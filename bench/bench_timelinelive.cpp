// What the Bus Timeline window costs while it follows a looping send live.
// The simulated module is on the program's port, the recorder watches the
// port with the real clock, and a text goes out over and over at no step
// delay, as Send with Loop ticked does. Each tick is what the window's timer
// does 30 times a second: a thirtieth of a second of sending, then one look
// (the new events decoded and summarised, the plot following the newest,
// its columns and marks prepared) and the paints that follow it. Only the
// look and the paints are timed, in the thread's CPU time; the recorder
// grows all along. The argument is how long the send ran before the window
// was opened: its first look fits all of it, and live keeps that zoom.
#include "BenchMain.h"
#include "PaintCounter.h"
#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "platform/MonotonicClock.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedLcdPort.h"
#include "timeline/BusRecorder.h"
#include "timeline/RecordingReader.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/timeline/TimelineView.h"

#include <QCoreApplication>

#include <ctime>
#include <thread>

namespace {

constexpr int TicksPerSecond = 30;
// Ten seconds of following.
constexpr int Ticks = 10 * TicksPerSecond;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The program's port on the simulated backend as the program puts it
// together, with the text sender's pass run over and over. The link is given
// no event pump: the ticks below stand for the windows' turns.
struct LoopingSend {
    LoopingSend()
    {
        observed.addObserver(&recorder);
        link.SetPortBase(0x378);
        link.display().selectType({4, 20});
        link.InitializeDisplay(InitVariant::StartUp);
        link.setDelayMs(0);
        text = LcdText::fromBytes("The quick brown fox jumps over the lazy dog. 0123456789 "
                                  "Pack my box with five dozen liquor jugs!");
    }

    // Sends whole passes until `micros` more have gone by.
    void sendFor(std::uint64_t micros)
    {
        const std::uint64_t until = clock.micros() + micros;
        while (clock.micros() < until)
            sender.send(text);
    }

    MonotonicClock clock;
    SimulatedLcdPort io{[this] { return clock.micros(); }};
    ObservedPortIo observed{io, [this] { return clock.micros(); }};
    BusRecorder recorder;
    LcdLink link{observed, [](std::chrono::microseconds us, const ProgramEnding &) {
                     std::this_thread::sleep_for(us);
                 }};
    TextSender sender{link};
    LcdText text;
};

// What every tick loop reports: the send's rate while it ran, what the ring
// held at the end, and the ticks' CPU time as a share of one core.
struct Ticking {
    explicit Ticking(LoopingSend &send)
        : send(send)
        , eventsBefore(send.recorder.end())
    {}

    void sendOneTick()
    {
        const std::uint64_t before = send.clock.micros();
        send.sendFor(1'000'000 / TicksPerSecond);
        sendingUs += send.clock.micros() - before;
    }

    // The ticks' CPU time: the look and the paints, and where the catching
    // up with the new events (decoding and summarising them) was timed on
    // its own, the look and paints without it as the drawing's share.
    void report(benchmark::State &state) const
    {
        const double ticks = double(state.iterations());
        state.counters["events_per_s"] =
            double(send.recorder.end() - eventsBefore) / (double(sendingUs) / 1e6);
        state.counters["held_events"] = double(send.recorder.end() - send.recorder.begin());
        state.counters["look_ms"] = lookSeconds / ticks * 1e3;
        state.counters["paint_ms"] = paintSeconds / ticks * 1e3;
        if (catchUpSeconds > 0) {
            state.counters["catch_up_ms"] = catchUpSeconds / ticks * 1e3;
            state.counters["catch_up_ns_per_event"] =
                catchUpSeconds * 1e9 / double(send.recorder.end() - eventsBefore);
            state.counters["drawing_percent_of_a_core"] =
                (lookSeconds + paintSeconds) / ticks * TicksPerSecond * 100;
        }
        state.counters["cpu_percent_of_a_core"] =
            (catchUpSeconds + lookSeconds + paintSeconds) / ticks * TicksPerSecond * 100;
    }

    double catchUpSeconds = 0;
    double lookSeconds = 0;
    double paintSeconds = 0;
    LoopingSend &send;
    const std::uint64_t eventsBefore;
    std::uint64_t sendingUs = 0;
};

// The plot alone: its reader catches up with the new events, the plot follows
// the newest and is prepared and painted, as the window's look does for it.
void BM_LiveView(benchmark::State &state)
{
    LoopingSend send;
    send.sendFor(std::uint64_t(state.range(0)) * 1000);
    RecordingReader reader(send.recorder, 0x378, send.io.board().controller().oscillatorKhz());
    reader.catchUp();
    TimelineView view(reader);
    view.setBusyShown(true);
    view.resize(1000, view.minimumSizeHint().height());
    view.show();
    const double first = double(send.recorder.at(send.recorder.begin()).micros);
    const double last = double(send.recorder.at(send.recorder.end() - 1).micros);
    view.setScale(TimelineScale::fitted(first, last, view.plotWidth()));
    QCoreApplication::processEvents();
    PaintCounter paints(&view);

    Ticking ticking(send);
    for (auto _ : state) {
        ticking.sendOneTick();
        const double start = threadCpuSeconds();
        reader.catchUp();
        const double caughtUp = threadCpuSeconds();
        const double newest = double(send.recorder.at(send.recorder.end() - 1).micros);
        const TimelineScale before = view.scale();
        view.setScale(view.scale().following(newest, view.plotWidth()));
        if (view.scale() == before)
            view.refresh();
        const double looked = threadCpuSeconds();
        view.repaint();
        const double painted = threadCpuSeconds();
        ticking.catchUpSeconds += caughtUp - start;
        ticking.lookSeconds += looked - caughtUp;
        ticking.paintSeconds += painted - looked;
        state.SetIterationTime(painted - start);
    }
    ticking.report(state);
    state.counters["paints_per_tick"] = paints.count() / double(state.iterations());
}

// The whole window: its look (the reader, the module's replay, the lists,
// the plot) and every paint that follows, the lists' included.
void BM_LiveWindow(benchmark::State &state)
{
    LoopingSend send;
    send.sendFor(std::uint64_t(state.range(0)) * 1000);
    BusTimelineWindow window(send.recorder, send.link, &send.io.board().controller());
    window.show();
    QCoreApplication::processEvents();
    PaintCounter viewPaints(window.view());

    Ticking ticking(send);
    for (auto _ : state) {
        ticking.sendOneTick();
        const double start = threadCpuSeconds();
        window.refresh();
        const double looked = threadCpuSeconds();
        // The update requests the look posted: the paints, as the event loop
        // would deliver them next.
        QCoreApplication::sendPostedEvents();
        const double painted = threadCpuSeconds();
        ticking.lookSeconds += looked - start;
        ticking.paintSeconds += painted - looked;
        state.SetIterationTime(painted - start);
    }
    ticking.report(state);
    state.counters["view_paints_per_tick"] = viewPaints.count() / double(state.iterations());
}

} // namespace

// Opened at once (a thirtieth of a second shown across the plot), and after
// a second of sending (a second across it).
BENCHMARK(BM_LiveView)
    ->Arg(1000 / TicksPerSecond)
    ->Arg(1000)
    ->Iterations(Ticks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveWindow)
    ->Arg(1000 / TicksPerSecond)
    ->Arg(1000)
    ->Iterations(Ticks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

TAVELO_WIDGET_BENCHMARK_MAIN();
