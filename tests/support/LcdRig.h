#pragma once

#include "BusLog.h"
#include "RecordingPortIo.h"
#include "lcd/LcdLink.h"

#include <functional>

// A link to a recording port whose pauses only log themselves ("P <ms>"),
// so a test sees the exact interleaving of writes and pauses without waiting.
// onPause, when set, runs inside every pause (to look at the program there).
struct LcdRig {
    BusLog log;
    RecordingPortIo io{log};
    std::function<void()> onPause;
    LcdLink link{io, [this](int ms, const ProgramEnding &) {
                     log.append(QStringLiteral("P %1").arg(ms));
                     if (onPause)
                         onPause();
                 }};
};
