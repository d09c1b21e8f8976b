// The cost of one refresh tick of the port monitor through the simulated
// port: with nothing changed (the usual case, goal under 2 us) and with all
// three registers changing on every tick.
#include "BenchMain.h"
#include "lcd/LcdLink.h"
#include "sim/SimulatedPortIo.h"
#include "ui/monitor/MonitorGroup.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// A port base with no port behind it: every register reads 0xFF there.
constexpr int AbsentPort = 0x300;

struct MonitorBench {
    SimulatedPortIo io;
    LcdLink link{io, [](std::chrono::microseconds, const ProgramEnding &) {}};
    QWidget window;
    MonitorGroup *group;

    MonitorBench()
        : group(new MonitorGroup(link, &window))
    {
        link.SetPortBase(0x378);
        group->setGeometry(8, 25, 321, 152);
        // The benchmark calls the ticks itself.
        group->findChild<QTimer *>(QStringLiteral("AnimTimer1"))->stop();
        group->showLampHints();
        group->setAllRefreshFlags();
        window.resize(340, 190);
        window.show();
        QCoreApplication::processEvents();
    }
};

void BM_TickUnchanged(benchmark::State &state)
{
    MonitorBench bench;
    bench.io.write(0x378, 0xA5);
    bench.io.write(0x37A, 0x08);
    bench.group->refreshRegisters();
    QCoreApplication::processEvents();
    for (auto _ : state)
        bench.group->refreshRegisters();
}
BENCHMARK(BM_TickUnchanged)->Unit(benchmark::kNanosecond);

// Data and control alternate between 0x00 and 0xFF, status between 0x78 and
// 0xFF: all nine texts change on every tick, and 13 of the 17 lamps.
void alternatePorts(MonitorBench &bench, benchmark::State &state, bool paint)
{
    bench.io.write(0x378, 0x00);
    bench.io.write(0x37A, 0x00);
    bool absent = false;
    for (auto _ : state) {
        absent = !absent;
        bench.link.SetPortBase(absent ? AbsentPort : 0x378);
        bench.group->refreshRegisters();
        if (paint)
            QCoreApplication::processEvents();
    }
}

void BM_TickEveryRegisterChanging(benchmark::State &state)
{
    MonitorBench bench;
    alternatePorts(bench, state, false);
}
BENCHMARK(BM_TickEveryRegisterChanging)->Unit(benchmark::kNanosecond);

// The same with the repaints that the changes ask for, as the event loop
// would run them between ticks.
void BM_TickAndRepaintEveryRegisterChanging(benchmark::State &state)
{
    MonitorBench bench;
    alternatePorts(bench, state, true);
}
BENCHMARK(BM_TickAndRepaintEveryRegisterChanging)->Unit(benchmark::kMicrosecond);

} // namespace

TAVELO_WIDGET_BENCHMARK_MAIN()
