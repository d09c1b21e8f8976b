#include "platform/Sleep.h"

#include "platform/ProgramEnding.h"

#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <thread>

namespace {

using Nanos = std::int64_t;

constexpr Nanos NanosPerMs = 1'000'000;
// Short enough that a signal ends the program well within a second.
constexpr Nanos Slice = 20 * NanosPerMs;
// The kernel wakes a sleeper some tens of microseconds late; the last stretch
// is spun instead, so that the pause ends on time and never early.
constexpr Nanos Spin = 80'000;

Nanos monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Nanos(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void sleepUntil(Nanos deadline)
{
    const timespec until{time_t(deadline / 1'000'000'000), long(deadline % 1'000'000'000)};
    // An absolute deadline: a signal that interrupts the sleep costs no drift.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// The kernel's default slack of 50 us is added to every sleep of the thread;
// the pauses want none of it. Once per thread, as the slack is the thread's.
void trimTimerSlack()
{
    thread_local const bool trimmed = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)trimmed;
}

} // namespace

void sleepMilliseconds(int ms, const ProgramEnding &ending)
{
    sleepMicroseconds(std::chrono::milliseconds(ms), ending);
}

void sleepMicroseconds(std::chrono::microseconds us, const ProgramEnding &ending)
{
    if (us.count() <= 0) {
        std::this_thread::yield();
        return;
    }
    trimTimerSlack();
    const Nanos end = monotonicNow() + Nanos(us.count()) * 1000;
    for (;;) {
        if (ending.raised())
            return;
        const Nanos now = monotonicNow();
        if (now >= end)
            return;
        if (end - now <= Spin)
            continue;
        sleepUntil(std::min(now + Slice, end - Spin));
    }
}
