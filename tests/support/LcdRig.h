#pragma once

#include "BusLog.h"
#include "RecordingPortIo.h"
#include "lcd/ChangeFeed.h"
#include "lcd/LcdLink.h"
#include "platform/ObservedPortIo.h"

#include <functional>

// A link to a recording port whose pauses only log themselves ("P <ms>"),
// so a test sees the exact interleaving of writes and pauses without waiting.
// onPause, when set, runs inside every pause (to look at the program there).
// The port is observed as the program's is, so every write raises the link's
// change notice.
//
// Time passes here as between a user's clicks: every look at the clock is a
// second later, so the link never waits on a busy controller. A test of those
// waits takes the clock away (link.setClock({})): then only the logged pauses
// count as time.
struct LcdRig {
    LcdRig()
    {
        link.setClock([this] { return m_userTimeUs += 1'000'000; });
    }

    BusLog log;
    RecordingPortIo io{log};
    ObservedPortIo observed{io, [] { return std::uint64_t(0); }};
    std::function<void()> onPause;
    LcdLink link{observed, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     log.append(BusLog::pauseEntry(us));
                     if (onPause)
                         onPause();
                 }};
    ChangeFeed changeFeed{observed, link.changes()};

private:
    std::uint64_t m_userTimeUs = 0;
};
