#pragma once

#include <cstdint>

// The first of the events numbered begin to end whose time is at or after
// micros (end if none), for a ring whose times never go back.
template <typename TimeOf>
std::uint64_t firstAtOrAfter(std::uint64_t begin, std::uint64_t end, std::uint64_t micros,
                             TimeOf timeOf)
{
    while (begin < end) {
        const std::uint64_t middle = begin + (end - begin) / 2;
        if (timeOf(middle) < micros)
            begin = middle + 1;
        else
            end = middle;
    }
    return begin;
}

// The same, looking first near guess and galloping away from it: when the
// guess is close, as the last column's count of events makes it for the
// next column, the few reads stay within a cache line or two instead of
// striding across the whole ring.
template <typename TimeOf>
std::uint64_t firstAtOrAfterNear(std::uint64_t begin, std::uint64_t end, std::uint64_t guess,
                                 std::uint64_t micros, TimeOf timeOf)
{
    guess = guess < begin ? begin : guess > end ? end : guess;
    if (guess < end && timeOf(guess) < micros) {
        // Past guess: everything before low is earlier than micros.
        std::uint64_t low = guess + 1;
        for (std::uint64_t step = 1;; step *= 2) {
            if (end - low <= step)
                return firstAtOrAfter(low, end, micros, timeOf);
            if (timeOf(low + step - 1) >= micros)
                return firstAtOrAfter(low, low + step - 1, micros, timeOf);
            low += step;
        }
    }
    // At or before guess: nothing from high on is earlier than micros.
    std::uint64_t high = guess;
    for (std::uint64_t step = 1;; step *= 2) {
        if (high - begin <= step)
            return firstAtOrAfter(begin, high, micros, timeOf);
        if (timeOf(high - step) < micros)
            return firstAtOrAfter(high - step + 1, high, micros, timeOf);
        high -= step;
    }
}
