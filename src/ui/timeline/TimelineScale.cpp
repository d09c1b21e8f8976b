#include "ui/timeline/TimelineScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Room on the right of the newest event while following it.
constexpr double FollowMarginPx = 24;

} // namespace

double TimelineScale::maxUsPerPx(double spanUs, int width)
{
    // Room for the margins that fitted() leaves.
    return std::max(spanUs * 1.1, 1000.0) / std::max(width, 1);
}

TimelineScale TimelineScale::zoomed(double x, double factor, double maxUsPerPx) const
{
    const double pinned = timeAt(x);
    TimelineScale scale;
    scale.usPerPx = std::clamp(usPerPx * factor, MinUsPerPx, std::max(maxUsPerPx, MinUsPerPx));
    scale.startUs = pinned - x * scale.usPerPx;
    return scale;
}

TimelineScale TimelineScale::panned(double dx) const
{
    return {startUs - dx * usPerPx, usPerPx};
}

TimelineScale TimelineScale::fitted(double firstUs, double lastUs, int width)
{
    const double span = std::max(lastUs - firstUs, 1.0);
    // A little room either side, so the first and last edges show.
    const double usPerPx = std::max(span * 1.04 / std::max(width, 1), MinUsPerPx);
    return {firstUs - span * 0.02, usPerPx};
}

TimelineScale TimelineScale::following(double newestUs, int width) const
{
    // Moved on by whole pixels, so that a plot following a live recording
    // keeps what it prepared for the columns it still shows.
    const double wanted = newestUs - (width - FollowMarginPx) * usPerPx;
    return {startUs + std::round((wanted - startUs) / usPerPx) * usPerPx, usPerPx};
}

TimelineScale TimelineScale::centredOn(double us, int width) const
{
    return {us - width / 2.0 * usPerPx, usPerPx};
}

double TimelineScale::gridStepUs(int minPx) const
{
    const double wanted = usPerPx * minPx;
    double power = std::pow(10.0, std::floor(std::log10(std::max(wanted, 0.1))));
    for (;;) {
        for (const double multiple : {1.0, 2.0, 5.0}) {
            if (power * multiple >= wanted)
                return power * multiple;
        }
        power *= 10;
    }
}

QString TimelineScale::gridLabel(double us, double stepUs)
{
    const int decimals = std::clamp(int(std::ceil(-std::log10(stepUs / 1e6) - 1e-9)), 0, 7);
    return QString::number(us / 1e6, 'f', decimals) + QStringLiteral(" s");
}
