#pragma once

#include <chrono>
#include <functional>

// A wait between two transfers the adapter adds itself, on whatever times
// the port's writes: a sleep on the host, or a pause queued on a board.
using WirePause = std::function<void(std::chrono::microseconds)>;
