#pragma once

#include <chrono>

// Handles window messages for about the time given, less a margin that the
// caller then sleeps exactly, and says how long it took: the windows paint
// through a long pause, and the pause still ends on time. A time shorter
// than the margin handles what is pending once. Returns at once when the
// program is quitting.
std::chrono::microseconds pumpWindowMessages(std::chrono::microseconds length);
