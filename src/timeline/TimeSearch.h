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
