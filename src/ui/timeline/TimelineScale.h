#pragma once

#include <QString>

#include <cstdint>

// Where the timeline's plot stands in time: the microsecond at its left edge
// and the microseconds per pixel. Pure arithmetic for the view and its tests.
struct TimelineScale {
    // The narrowest zoom: one microsecond is 64 pixels wide.
    static constexpr double MinUsPerPx = 1.0 / 64;

    double startUs = 0;
    double usPerPx = 1;

    double xOf(double us) const { return (us - startUs) / usPerPx; }
    double timeAt(double x) const { return startUs + x * usPerPx; }
    double endUs(int width) const { return timeAt(width); }
    bool operator==(const TimelineScale &) const = default;

    // The widest zoom for a recording spanning spanUs: all of it with a
    // little room, or one millisecond when it is shorter.
    static double maxUsPerPx(double spanUs, int width);
    // Zoomed by factor (above 1 shows more time) keeping the time under x
    // where it is, and stopping at the limits.
    TimelineScale zoomed(double x, double factor, double maxUsPerPx) const;
    TimelineScale panned(double dx) const;
    // Shows firstUs to lastUs across width pixels.
    static TimelineScale fitted(double firstUs, double lastUs, int width);
    // The same zoom with newestUs a little inside the right edge.
    TimelineScale following(double newestUs, int width) const;
    // Centred on us.
    TimelineScale centredOn(double us, int width) const;

    // A round step between grid lines, at least minPx pixels apart:
    // 1, 2 or 5 times a power of ten microseconds (down to 0.1 µs).
    double gridStepUs(int minPx) const;
    // The label of a grid line at us, with as many decimals as the step needs:
    // "0.0125 s".
    static QString gridLabel(double us, double stepUs);
};
