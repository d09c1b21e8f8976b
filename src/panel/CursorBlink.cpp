#include "panel/CursorBlink.h"

#include <cmath>

namespace CursorBlink {

double phaseMs(int oscillatorKhz)
{
    const int khz = oscillatorKhz > 0 ? oscillatorKhz : 250;
    return PhaseMsAt250kHz * 250.0 / khz;
}

bool blockShown(std::int64_t elapsedMs, int oscillatorKhz)
{
    if (elapsedMs < 0)
        return true;
    const auto phase =
        static_cast<std::int64_t>(std::floor(double(elapsedMs) / phaseMs(oscillatorKhz)));
    return phase % 2 == 0;
}

} // namespace CursorBlink
