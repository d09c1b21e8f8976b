// The wirings: what the adapter below the link costs a port write when the
// module has all eight lines (it must be next to nothing), and how many bytes
// a second reach the simulated module through each wiring, against the
// module's own limit of one byte per 37 us (27,027 a second).
#include "FakeI2cDev.h"
#include "Wirings.h"
#include "WriteCycles.h"
#include "lcd/LcdLink.h"
#include "platform/I2cBuses.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedLcdPort.h"
#include "wiring/WiringAdapter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The port writes alone, on the simulated port with no module reacting.
void BM_WriteDirect(benchmark::State &state)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    WriteCycles::run(state, port, &now);
}
BENCHMARK(BM_WriteDirect);

// The same writes through the adapter set to 8 bits.
void BM_WriteThroughEightBitAdapter(benchmark::State &state)
{
    std::uint64_t now = 0;
    SimulatedPortIo port([&now] { return now; });
    WiringAdapter adapter(&port, nullptr, [](std::chrono::microseconds) {});
    WriteCycles::run(state, adapter, &now);
}
BENCHMARK(BM_WriteThroughEightBitAdapter);

// Characters through the link's cycles, the adapter and the simulated
// module as the program assembles them; the module's clock moves on by the
// time the wiring would take on a real port at one write a microsecond, so
// the module is never busy when the next byte comes. Counts the wire's
// transfers per byte as well.
class CountingBus : public I2cBus {
public:
    explicit CountingBus(I2cBus &inner)
        : m_inner(inner)
    {}
    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override
    {
        this->bytes += bytes.size();
        ++writes;
        return m_inner.write(address, bytes);
    }
    std::string name() const override { return m_inner.name(); }
    std::uint64_t bytes = 0;
    std::uint64_t writes = 0;

private:
    I2cBus &m_inner;
};

class CountingPort : public PortIo {
public:
    explicit CountingPort(PortIo &inner)
        : m_inner(inner)
    {}
    void write(std::uint16_t address, std::uint8_t value) override
    {
        ++writes;
        m_inner.write(address, value);
    }
    std::uint8_t read(std::uint16_t address) override { return m_inner.read(address); }
    std::uint64_t writes = 0;

private:
    PortIo &m_inner;
};

void BM_CharactersToSimulatedModule(benchmark::State &state, const char *wiringText)
{
    std::uint64_t nowUs = 0;
    SimulatedLcdPort module([&nowUs] { return nowUs += 40; });
    CountingPort port(module);
    CountingBus bus(module.backpack());
    WiringAdapter adapter(&port, &bus, [&nowUs](std::chrono::microseconds us) {
        nowUs += std::uint64_t(us.count());
    });
    const ModuleWiring chosen = wiringOf(wiringText);
    module.setWiring(chosen);
    adapter.setWiring(chosen);
    ObservedPortIo observed(adapter, [&nowUs] { return nowUs; });
    LcdLink link(observed, [&nowUs](std::chrono::microseconds us, const ProgramEnding &) {
        nowUs += std::uint64_t(us.count());
    });
    link.SetPortBase(ParallelPort::DefaultBase);
    link.setDelayMs(1);
    link.InitializeDisplay(InitVariant::Button);
    const std::uint64_t lostBefore = module.board().controller().lostCount();
    port.writes = 0;
    bus.bytes = 0;
    bus.writes = 0;
    std::uint8_t character = 'A';
    for (auto _ : state) {
        link.cycles(NoPause).data(character);
        character = character == 'Z' ? 'A' : std::uint8_t(character + 1);
    }
    const auto bytes = double(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["port_writes_per_byte"] = double(port.writes) / bytes;
    state.counters["i2c_bytes_per_byte"] = double(bus.bytes) / bytes;
    state.counters["lost"] = double(module.board().controller().lostCount() - lostBefore);
}
BENCHMARK_CAPTURE(BM_CharactersToSimulatedModule, eight_bit, "8bit");
BENCHMARK_CAPTURE(BM_CharactersToSimulatedModule, four_bit, "4bit");
BENCHMARK_CAPTURE(BM_CharactersToSimulatedModule, backpack, "i2c");

// Characters to a backpack through i2c-dev, the bus faked at its system
// calls and taking the wire time of each transfer at the bus clock: what a
// real adapter can carry, against the module's 27,027 bytes a second.
void BM_CharactersThroughI2cDev(benchmark::State &state)
{
    FakeI2cDev dev;
    dev.addBus("/dev/i2c-1").devices[0x27] = 0xFF;
    dev.setBusClock(int(state.range(0)));
    const I2cDevCalls calls = dev.calls();
    OpenedI2cBus opened = openI2cBackpackBus("/dev/i2c-1", 0x27, calls);
    WiringAdapter adapter(nullptr, opened.bus.get(), [](std::chrono::microseconds) {});
    adapter.setWiring(wiringOf("i2c"));
    LcdLink link(adapter, [](std::chrono::microseconds, const ProgramEnding &) {});
    link.SetPortBase(ParallelPort::DefaultBase);
    const auto before = dev.busTime();
    std::uint8_t character = 'A';
    for (auto _ : state) {
        link.cycles(NoPause).data(character);
        character = character == 'Z' ? 'A' : std::uint8_t(character + 1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wire_us_per_byte"] =
        std::chrono::duration<double, std::micro>(dev.busTime() - before).count() /
        double(state.iterations());
}
BENCHMARK(BM_CharactersThroughI2cDev)->Arg(100000)->Arg(400000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
