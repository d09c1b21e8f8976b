// What recording the port traffic costs a port write: the simulated port
// alone, watched by no one, then watched by the text trace and by the VCD
// trace. The trace goes to the null device, so the figures are the program's
// own work (formatting and handing the text to the writer thread), not the
// disk's.
#include "WriteCycles.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedPortIo.h"
#include "trace/TextTrace.h"
#include "trace/TraceFile.h"
#include "trace/VcdTrace.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_UntracedWrite(benchmark::State &state)
{
    WriteCycles::unwatched(state);
}

// The port as the program has it: watched, with nothing attached.
void BM_WatchedWrite(benchmark::State &state)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    ObservedPortIo io(port, [&now] { return now; });
    WriteCycles::run(state, io, &now);
}

// makeTrace(file, port) makes the trace that watches the port's writes.
template <typename MakeTrace> void tracedWrites(benchmark::State &state, MakeTrace makeTrace)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    ObservedPortIo io(port, [&now] { return now; });
    TraceFile file;
    if (!file.open("/dev/null", nullptr)) {
        state.SkipWithError("cannot open the null device");
        return;
    }
    auto trace = makeTrace(file, port);
    io.addObserver(&trace);
    WriteCycles::run(state, io, &now);
    io.removeObserver(&trace);
    file.close();
}

void BM_TextTracedWrite(benchmark::State &state)
{
    tracedWrites(state, [](TraceFile &file, PortIo &) { return TextTrace(file); });
}

void BM_VcdTracedWrite(benchmark::State &state)
{
    tracedWrites(state, [](TraceFile &file, PortIo &port) {
        return VcdTrace(file, port, "date", "Tavelo");
    });
}

} // namespace

BENCHMARK(BM_UntracedWrite);
BENCHMARK(BM_WatchedWrite);
BENCHMARK(BM_TextTracedWrite);
BENCHMARK(BM_VcdTracedWrite);

BENCHMARK_MAIN();
