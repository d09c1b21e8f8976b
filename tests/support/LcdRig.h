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
struct LcdRig {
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
};
