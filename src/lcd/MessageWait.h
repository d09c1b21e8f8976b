#pragma once

class ProgramEnding;

// A wait that keeps the program alive: it handles window messages until its
// one-shot timer fires, so any handler (a Stop click, say) can run inside it.
// Once the program is ending a wait returns at once, and a loop that waits
// must then return: the event loop no longer waits after quit, so a loop that
// looked only at its own flag would spin and keep writing to the port.
class MessageWait {
public:
    MessageWait(int durationMs, const ProgramEnding &ending)
        : Duration(durationMs)
        , m_ending(ending)
    {}

    int Duration;

    // False when the program is ending: the caller's loop returns.
    [[nodiscard]] bool Wait();

private:
    const ProgramEnding &m_ending;
};
