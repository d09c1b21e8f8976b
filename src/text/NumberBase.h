#pragma once

#include <cstddef>

// The three ways the program writes a whole number: the kind of a number
// field, the monitor's columns and the texts it writes into them.
enum class NumberBase { Dec, Hex, Bin };

inline constexpr int NumberBaseCount = 3;

constexpr int radixOf(NumberBase base)
{
    switch (base) {
    case NumberBase::Hex:
        return 16;
    case NumberBase::Bin:
        return 2;
    case NumberBase::Dec:
        break;
    }
    return 10;
}

// For tables with one entry per base, in the order Dec, Hex, Bin.
constexpr std::size_t indexOf(NumberBase base)
{
    return std::size_t(base);
}
