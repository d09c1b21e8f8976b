// The serial bridge on an emulated ATmega328P, in the chip's own time:
// how fast a text reaches the LCD with no step delay, against the module's
// 37 us per byte, on its eight data lines and through an I2C backpack on its
// TWI, and how closely the board keeps a pause it is asked for.
#include "EmulatedBackpackRig.h"
#include "EmulatedLcdRig.h"
#include "bridge_protocol.h"
#include "lcd/TextSender.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double CyclesPerUs = double(EmulatedBoard::CyclesPerMicrosecond);

// The rig with the time of the last latch and of each change of the data lines.
struct Bench : EmulatedLcdRig {
    std::uint64_t lastLatch = 0;
    std::vector<std::uint64_t> dataChanges;

    bool start()
    {
        std::string error;
        if (!EmulatedLcdRig::start(&error))
            return false;
        watch = [this](const EmulatedBoard::Pins &before, const EmulatedBoard::Pins &now,
                       std::uint64_t cycle) {
            if (now.data != before.data)
                dataChanges.push_back(cycle);
            if (!now.enable && before.enable)
                lastLatch = cycle;
        };
        return true;
    }
};

// Send Data of 80 characters on a 4x20 display with the step delay at 0:
// from the first byte handed to the bridge to the last one latched.
void BM_BridgeTextToModule(benchmark::State &state)
{
    Bench bench;
    if (!bench.start()) {
        state.SkipWithError("the bridge firmware or the emulator is missing");
        return;
    }
    bench.link.setDelayMs(0);
    bench.link.display().selectType({4, 20});
    TextSender sender(bench.link);
    const QByteArray text(80, 'x');
    double emulatedUs = 0;
    for (auto _ : state) {
        bench.link.display().selectType({4, 20});
        const std::uint64_t from = bench.board.cycle();
        sender.send(LcdText::fromBytes(text));
        bench.bridge.finish();
        emulatedUs += double(bench.lastLatch - from) / CyclesPerUs;
    }
    const double perByte = emulatedUs / double(state.iterations()) / double(text.size());
    state.counters["us_per_byte"] = perByte;
    state.counters["bytes_per_s"] = 1e6 / perByte;
    state.counters["module_limit_bytes_per_s"] = 1e6 / 37;
    state.counters["lost"] = double(bench.lcd.lostCount());
    state.counters["baud"] = double(BRIDGE_BAUD);
}
BENCHMARK(BM_BridgeTextToModule)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same text through a backpack on the board's I2C bus, at 100 kHz
// (range(0) 0) or 400 kHz (1): four bus bytes a character, five for the
// first, after the address.
void BM_BridgeBackpackTextToModule(benchmark::State &state)
{
    const bool fast = state.range(0) != 0;
    EmulatedBackpackRig rig(fast ? BridgeI2cBus::Clock::Fast : BridgeI2cBus::Clock::Standard);
    std::string error;
    if (!rig.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    StartChoices choices;
    choices.wiring = EmulatedBackpackRig::wiring();
    choices.delayMs = 2; // clear and home take 1.52 ms
    choices.display = {4, 20};
    rig.link.startUp(choices);
    rig.link.initializeAtStart();
    rig.link.setDelayMs(0);
    TextSender sender(rig.link);
    const QByteArray text(80, 'x');
    double emulatedUs = 0;
    for (auto _ : state) {
        rig.link.display().selectType({4, 20});
        rig.bridge.finish();
        const std::uint64_t from = rig.board.cycle();
        sender.send(LcdText::fromBytes(text));
        rig.adapter.finish();
        rig.bridge.finish();
        emulatedUs += double(rig.latchCycles.back() - from) / CyclesPerUs;
    }
    const double perByte = emulatedUs / double(state.iterations()) / double(text.size());
    state.counters["us_per_byte"] = perByte;
    state.counters["bytes_per_s"] = 1e6 / perByte;
    state.counters["i2c_khz"] = fast ? 400 : 100;
    state.counters["lost"] = double(rig.lcd.lostCount());
    state.counters["failures"] = double(rig.reports.size());
}
BENCHMARK(BM_BridgeBackpackTextToModule)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A pause of range(0) microseconds between two data writes, in one run:
// the emulated time between the two changes of the data lines, less the
// pause asked.
void BM_BridgePauseError(benchmark::State &state)
{
    Bench bench;
    if (!bench.start()) {
        state.SkipWithError("the bridge firmware or the emulator is missing");
        return;
    }
    const auto asked = std::uint32_t(state.range(0));
    double worst = 0;
    double total = 0;
    std::uint8_t value = 0;
    for (auto _ : state) {
        bench.dataChanges.clear();
        // The second write follows the pause at once, or reaches the board
        // while it pauses: the gap is the board's pause alone.
        bench.bridge.write(0x378, ++value);
        bench.bridge.pause(asked);
        bench.bridge.write(0x378, ++value);
        bench.bridge.finish();
        if (bench.dataChanges.size() != 2) {
            state.SkipWithError("the data lines did not change twice");
            return;
        }
        const double error =
            double(bench.dataChanges[1] - bench.dataChanges[0]) / CyclesPerUs - double(asked);
        total += error;
        worst = std::max(worst, error);
    }
    state.counters["asked_us"] = asked;
    state.counters["mean_error_us"] = total / double(state.iterations());
    state.counters["worst_error_us"] = worst;
}
BENCHMARK(BM_BridgePauseError)->Arg(1)->Arg(40)->Arg(1000)->Arg(10000)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
