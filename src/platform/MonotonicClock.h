#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Microseconds from some fixed start; what every part that timestamps port
// traffic or drives the simulated module takes as its time source.
using MicrosClock = std::function<std::uint64_t()>;

// Microseconds since the clock was made, from the steady clock; shared by the
// trace and the simulated module so their times agree.
class MonotonicClock {
public:
    MonotonicClock()
        : m_start(std::chrono::steady_clock::now())
    {}

    std::uint64_t micros() const
    {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - m_start)
                                 .count());
    }

private:
    std::chrono::steady_clock::time_point m_start;
};
