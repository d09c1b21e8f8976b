#pragma once

#include <chrono>

class ProgramEnding;

// The plain blocking sleep behind the step pauses: it handles no window
// messages. Zero only yields the time slice. It sleeps in short slices and
// returns early once the program is ending, so that even a pause of ten
// seconds does not hold up the end of the program.
void sleepMilliseconds(int ms, const ProgramEnding &ending);
// The same to the microsecond, for the short waits that a controller's busy
// time asks for.
void sleepMicroseconds(std::chrono::microseconds us, const ProgramEnding &ending);
