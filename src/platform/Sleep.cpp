#include "platform/Sleep.h"

#include <chrono>
#include <thread>

void sleepMilliseconds(int ms)
{
    if (ms <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
