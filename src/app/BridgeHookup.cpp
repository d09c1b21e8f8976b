#include "app/BridgeHookup.h"

#include "app/FailureReport.h"
#include "bridge/BridgeBackend.h"
#include "bridge/BridgePortIo.h"
#include "platform/GpioChips.h"
#include "platform/I2cBuses.h"
#include "platform/ParallelPort.h"
#include "platform/ParportList.h"
#include "platform/PpdevPortIo.h"
#include "platform/Sleep.h"

#include <algorithm>
#include <cstdio>

namespace BridgeHookup {

LcdLink::BoardPause boardPause(BridgePortIo &bridge)
{
    return [&bridge](std::chrono::microseconds length) {
        bridge.pause(std::uint32_t(std::max<std::int64_t>(length.count(), 0)));
    };
}

LcdLink::Sleep pause(BridgePortIo &bridge)
{
    return [board = boardPause(bridge)](std::chrono::microseconds length,
                                        const ProgramEnding &ending) {
        board(length);
        sleepMicroseconds(length, ending);
    };
}

std::unique_ptr<BridgeI2cBus> i2cBus(BridgePortIo &bridge, const ModuleWiring &wiring,
                                     BridgeI2cBus::Clock clock, QString *refused)
{
    const bool backpack = wiring.kind == ModuleWiring::Kind::Backpack;
    if (!bridge.hasI2c()) {
        // The parallel wirings still work on it.
        if (backpack)
            *refused = QString::fromStdString(BridgeI2cBus::lacking(bridge));
        return nullptr;
    }
    auto bus = std::make_unique<BridgeI2cBus>(bridge, clock);
    if (!backpack)
        return bus;
    // A board lost during the probe is said here, as the program has not
    // started.
    std::string lost;
    bridge.setFailureReport([&lost](const std::string &message) { lost = message; });
    const I2cBus::Result answer = bus->probe(wiring.address);
    bridge.setFailureReport({});
    if (!lost.empty()) {
        *refused = QString::fromStdString(lost);
        return nullptr;
    }
    switch (answer) {
    case I2cBus::Result::Written:
        return bus;
    case I2cBus::Result::NoAnswer:
        *refused = QString::fromStdString(bus->lastError()) +
                   QStringLiteral("; backpacks are usually at 0x27 or 0x3F");
        return nullptr;
    case I2cBus::Result::Failed:
        *refused = QString::fromStdString(bus->lastError());
        return nullptr;
    }
    return nullptr;
}

void reportFailures(BridgePortIo &bridge)
{
    bridge.setFailureReport(reportFailure);
}

int pollRate(int asked)
{
    // Status reads a bridge answers in a second without holding up the
    // window, even on a USB adapter with a 16 ms latency timer.
    constexpr int MostPerSecond = 20;
    return std::min(asked, MostPerSecond);
}

int listPorts()
{
    const PpdevPortIo::Paths paths;
    std::printf("Parallel ports (--port=ppdev):\n");
    const std::vector<ParportEntry> parports = listParports(paths.procRoot);
    if (parports.empty())
        std::printf("  none listed in %s\n", paths.procRoot.c_str());
    for (const ParportEntry &entry : parports)
        std::printf("  %s%d at %s\n", paths.devicePrefix.c_str(), entry.number,
                    ParallelPort::hexAddress(entry.base).c_str());
    std::printf("Serial bridges (--port=bridge:DEVICE):\n");
    std::vector<std::string> passedOver;
    const std::vector<std::string> bridges = listBridges(&passedOver);
    if (bridges.empty())
        std::printf("  none answers\n");
    for (const std::string &bridge : bridges)
        std::printf("  %s\n", bridge.c_str());
    for (const std::string &line : passedOver)
        std::fprintf(stderr, "tavelo: passed over %s\n", line.c_str());
    std::printf("I2C buses (--port=i2c:/dev/i2c-N):\n");
    for (const std::string &line : listI2cBuses())
        std::printf("  %s\n", line.c_str());
    std::printf("GPIO chips (--port=gpio:/dev/gpiochipN):\n");
    for (const std::string &line : listGpioChips())
        std::printf("  %s\n", line.c_str());
    return 0;
}

} // namespace BridgeHookup
