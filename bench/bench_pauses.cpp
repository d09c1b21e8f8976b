// How close the pauses come to what they are asked for: Init Display's 24
// step pauses of 10 ms, 20 times through the simulated module with the
// program's own sleep, plain and with the window's messages handled in each
// pause, and the 10 ms message-processing wait. A pause may never be short;
// goal for the step pauses: total time / nominal <= 1.005.
#include "BenchMain.h"
#include "lcd/EventPump.h"
#include "lcd/LcdLink.h"
#include "lcd/MessageWait.h"
#include "platform/MonotonicClock.h"
#include "platform/Sleep.h"
#include "sim/SimulatedLcdPort.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using Clock = std::chrono::steady_clock;

// Overshoot of each pause in microseconds: negative would be a short pause.
struct Overshoots {
    int count = 0;
    double total = 0;
    double worst = std::numeric_limits<double>::lowest();
    double least = std::numeric_limits<double>::max();

    void add(Clock::duration took, int nominalMs)
    {
        const double over =
            std::chrono::duration<double, std::micro>(took).count() - nominalMs * 1000.0;
        ++count;
        total += over;
        worst = std::max(worst, over);
        least = std::min(least, over);
    }
    void report(benchmark::State &state) const
    {
        state.counters["mean_over_us"] = count ? total / count : 0;
        state.counters["worst_over_us"] = worst;
        state.counters["least_over_us"] = least;
        state.counters["pauses"] = count;
    }
};

constexpr int Runs = 20;
constexpr int DelayMs = 10;

// responsive: as the program runs it, an activity whose pauses handle the
// window's messages (a timer every 5 ms stands for the window's repaints)
// and sleep the rest of each pause exactly. Overshoots are per Init Display,
// its 24 pauses together.
void initDisplayPauses(benchmark::State &state, bool responsive)
{
    MonotonicClock clock;
    SimulatedLcdPort io([&clock] { return clock.micros(); });
    LcdLink link(io, sleepMicroseconds);
    if (responsive)
        link.setEventPump(pumpWindowMessages);
    link.setClock([&clock] { return clock.micros(); });
    link.SetPortBase(0x378);
    link.setDelayMs(DelayMs);
    QTimer repaints;
    int ticks = 0;
    QObject::connect(&repaints, &QTimer::timeout, [&ticks] { ++ticks; });
    repaints.start(5);
    constexpr int PausesPerRun = 24;
    Overshoots overshoots;
    for (auto _ : state) {
        const LcdLink::Activity initializing(link, LinkActivity::Initializing);
        const Clock::time_point start = Clock::now();
        for (int run = 0; run < Runs; ++run) {
            const Clock::time_point before = Clock::now();
            link.InitializeDisplay(InitVariant::Button);
            overshoots.add(Clock::now() - before, PausesPerRun * DelayMs);
        }
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.counters["total_over_nominal"] = took / (double(Runs) * PausesPerRun * DelayMs);
    }
    overshoots.report(state);
    state.counters["messages_handled"] = ticks;
}

void BM_InitDisplayPauses(benchmark::State &state)
{
    initDisplayPauses(state, false);
}
BENCHMARK(BM_InitDisplayPauses)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InitDisplayPausesResponsive(benchmark::State &state)
{
    initDisplayPauses(state, true);
}
BENCHMARK(BM_InitDisplayPausesResponsive)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MessageWait10ms(benchmark::State &state)
{
    ProgramEnding ending;
    MessageWait ritar(DelayMs, ending);
    Overshoots overshoots;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const Clock::time_point start = Clock::now();
            (void)ritar.Wait();
            overshoots.add(Clock::now() - start, DelayMs);
        }
    }
    overshoots.report(state);
}
BENCHMARK(BM_MessageWait10ms)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

TAVELO_WIDGET_BENCHMARK_MAIN()
