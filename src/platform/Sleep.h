#pragma once

// The plain blocking sleep behind the step pauses: it handles no window
// messages. Zero only yields the time slice.
void sleepMilliseconds(int ms);
