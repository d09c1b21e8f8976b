#include "platform/Sleep.h"

#include "platform/ProgramEnding.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Short enough that a signal ends the program well within a second.
constexpr std::chrono::milliseconds Slice{20};

} // namespace

void sleepMilliseconds(int ms, const ProgramEnding &ending)
{
    if (ms <= 0) {
        std::this_thread::yield();
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (ending.raised())
            return;
        const Clock::time_point now = Clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<Clock::duration>(Slice, end - now));
    }
}
