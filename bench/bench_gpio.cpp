// The module on GPIO lines through the fake libgpiod seam: what one byte
// costs the backend (the benchmark's own time per byte, the fake's calls
// taking none), how many line sets it makes, and the widths it waits for
// on the fake clock, which moves only by those waits (and by callNs a set
// in the second run, as slow as a Raspberry Pi's GPIO ioctl).
#include "FakeGpio.h"
#include "Wirings.h"
#include "lcd/LcdLink.h"
#include "platform/GpioChips.h"
#include "wiring/WiringAdapter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

const std::string Chip0 = "/dev/gpiochip0";

void BM_GpioByte(benchmark::State &state)
{
    const bool eightBit = state.range(0) == 8;
    FakeGpio fake;
    fake.addChip(Chip0);
    fake.callNs = state.range(1);
    std::string error;
    const GpioLines lines = *parseGpioLines(eightBit ? "d0=5,d1=6,d2=13,d3=19" : "", &error);
    OpenedGpioPort opened = openGpioPort(Chip0, lines, fake.calls());
    WiringAdapter adapter(opened.io.get(), nullptr, [](std::chrono::microseconds) {});
    adapter.setWiring(wiringOf(eightBit ? "8bit" : "4bit"));
    LcdLink link(adapter, [](std::chrono::microseconds, const ProgramEnding &) {});
    // The module is never busy: only the wire's own timing is measured.
    std::uint64_t userUs = 0;
    link.setClock([&userUs] { return userUs += 1'000'000; });
    link.SetPortBase(ParallelPort::DefaultBase);

    // E is the request's second line.
    std::int64_t sets = 0, waits = 0, rose = -1, lastRise = -1;
    std::int64_t minHigh = std::numeric_limits<std::int64_t>::max(), minCycle = minHigh;
    int enable = 0;
    std::uint8_t byte = 0x20;
    const std::int64_t start = fake.nowNs;
    for (auto _ : state) {
        link.cycles(NoPause).data(byte);
        byte = byte == 0x7E ? 0x20 : byte + 1;
        for (const FakeGpio::Event &event : fake.events) {
            if (event.kind != FakeGpio::Event::Set)
                continue;
            ++sets;
            if (event.levels[1] == enable)
                continue;
            enable = event.levels[1];
            if (enable) {
                if (lastRise >= 0)
                    minCycle = std::min(minCycle, event.ns - lastRise);
                lastRise = rose = event.ns;
            } else {
                minHigh = std::min(minHigh, event.ns - rose);
            }
        }
        fake.events.clear();
        waits += std::int64_t(fake.waits.size());
        fake.waits.clear();
    }
    const auto bytes = double(state.iterations());
    state.counters["sets/byte"] = double(sets) / bytes;
    state.counters["waits/byte"] = double(waits) / bytes;
    state.counters["wire_ns/byte"] = double(fake.nowNs - start) / bytes;
    state.counters["E_high_ns"] = double(minHigh);
    state.counters["E_cycle_ns"] = double(minCycle);
}
BENCHMARK(BM_GpioByte)
    ->ArgNames({"bits", "call_ns"})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({4, 2000})
    ->Args({8, 2000});

} // namespace

BENCHMARK_MAIN();
