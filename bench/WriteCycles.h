#pragma once

#include "platform/PortIo.h"
#include "sim/SimulatedPortIo.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

// Port writes as the LCD link makes them, for the benchmarks that measure
// what watching the port costs a write.
namespace WriteCycles {

struct Write {
    std::uint16_t address;
    std::uint8_t value;
};

// One data write cycle: byte, E high, E low (which latches the byte, so a
// text trace or a recorder also decodes it).
inline constexpr std::array<Write, 3> Cycle{{{0x378, 0x41}, {0x37A, 0x04}, {0x37A, 0x00}}};

// One write per iteration, the clock moved on by one each, the byte varied
// so that no observer sees the same value twice in a row.
inline void run(benchmark::State &state, PortIo &io, std::uint64_t *now)
{
    std::size_t step = 0;
    for (auto _ : state) {
        ++*now;
        const Write &write = Cycle[step];
        io.write(write.address, std::uint8_t(write.value + (*now & 0x0F) * (step == 0)));
        step = step == Cycle.size() - 1 ? 0 : step + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// The simulated port alone, watched by no one: what the others are measured
// against, in the same run.
inline void unwatched(benchmark::State &state)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    run(state, port, &now);
}

} // namespace WriteCycles
