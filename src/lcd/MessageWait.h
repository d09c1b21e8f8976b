#pragma once

// A wait that keeps the program alive: it handles window messages until its
// one-shot timer fires, so any handler (a Stop click, say) can run inside it.
class MessageWait {
public:
    explicit MessageWait(int durationMs)
        : Duration(durationMs)
    {}

    int Duration;

    void Wait();
};
