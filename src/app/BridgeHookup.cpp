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
