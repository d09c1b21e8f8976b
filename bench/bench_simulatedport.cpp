// Port writes per second through the simulated port with the LCD module
// attached: the module sees every write and latches on each falling edge of
// E, so this is the cost that every bus cycle of the program pays.
#include "platform/MonotonicClock.h"
#include "sim/SimulatedLcdPort.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

struct Write {
    std::uint16_t address;
    std::uint8_t value;
};

// Data cycles: byte, E high, E low; the printable bytes keep coming round.
std::array<Write, 3> dataCycle(std::uint8_t byte)
{
    return {{{0x378, byte}, {0x37A, 0x04}, {0x37A, 0x00}}};
}

template <typename Clock> void writeCycles(benchmark::State &state, Clock clock)
{
    SimulatedLcdPort io(clock);
    const LcdBoard &board = io.board();
    std::uint8_t byte = 0x20;
    for (auto _ : state) {
        for (const Write &write : dataCycle(byte))
            io.write(write.address, write.value);
        byte = byte == 0x7F ? 0x20 : std::uint8_t(byte + 1);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 3);
    state.counters["lost"] = double(board.controller().lostCount());
}

// The program's own clock: the steady clock read on every write.
void BM_PortWritesMonotonicClock(benchmark::State &state)
{
    MonotonicClock clock;
    writeCycles(state, [&clock] { return clock.micros(); });
}
BENCHMARK(BM_PortWritesMonotonicClock)->UseRealTime();

// A clock that moves 50 microseconds per write, so no byte is lost and every
// one is executed: the model's own cost.
void BM_PortWritesSteppedClock(benchmark::State &state)
{
    std::uint64_t now = 0;
    writeCycles(state, [&now] { return now += 50; });
}
BENCHMARK(BM_PortWritesSteppedClock)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
