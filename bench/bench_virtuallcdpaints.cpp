// Paint events of the virtual LCD window over a fixed time on the offscreen
// platform: none while nothing changes and the cursor does not blink, and a
// handful per second for the blink.
#include "BenchMain.h"
#include "PaintCounter.h"
#include "sim/Hd44780.h"
#include "ui/lcdview/VirtualLcdWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int WatchMs = 2000;

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// displayControl: the last instruction sent (0x0C cursor off, 0x0F blinking).
void paintsWhileIdle(benchmark::State &state, std::uint8_t displayControl)
{
    Hd44780 controller;
    std::uint64_t timeUs = 0;
    for (std::uint8_t byte : {0x38, 0x0C, 0x01, 0x06})
        controller.latch(false, byte, timeUs += 2000);
    for (char c : {'H', 'e', 'l', 'l', 'o'})
        controller.latch(true, std::uint8_t(c), timeUs += 2000);
    controller.latch(false, displayControl, timeUs += 2000);
    VirtualLcdWindow window(controller, {4, 16});
    window.show();
    runEventLoopFor(200); // first paint and settling
    PaintCounter paints(&window);
    for (auto _ : state)
        runEventLoopFor(WatchMs);
    state.counters["paints"] = paints.count();
    state.counters["paints_per_s"] = paints.count() * 1000.0 / WatchMs;
}

void BM_PaintsIdleBlinkOff(benchmark::State &state)
{
    paintsWhileIdle(state, 0x0C);
}
BENCHMARK(BM_PaintsIdleBlinkOff)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaintsIdleCursorOn(benchmark::State &state)
{
    paintsWhileIdle(state, 0x0E);
}
BENCHMARK(BM_PaintsIdleCursorOn)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaintsIdleBlinking(benchmark::State &state)
{
    paintsWhileIdle(state, 0x0F);
}
BENCHMARK(BM_PaintsIdleBlinking)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

TAVELO_WIDGET_BENCHMARK_MAIN()
