#pragma once

#include <atomic>

// The one notice that the program is ending. Raised once, by the closing of
// the main window or by a termination signal; every pause and every loop that
// waits looks at it, so that nothing goes on writing to the port after the
// user asked the program to end. Safe to raise from a signal handler.
class ProgramEnding {
public:
    void raise() { m_raised.store(true, std::memory_order_relaxed); }
    bool raised() const { return m_raised.load(std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> m_raised{false};
};
