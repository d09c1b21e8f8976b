/*
 * Gives each timing check its display name, with an empty string, never null, for KindCount or a
 * value outside the enum.
 */
#include "timeline/TimingCheck.h"

namespace TimingCheck {

const char *name(Kind kind)
{
    switch (kind) {
    case EnablePulse:
        return "enable pulse";
    case EnableCycle:
        return "enable cycle";
    case AddressSetup:
        return "address set-up";
    case AddressHold:
        return "address hold";
    case DataSetup:
        return "data set-up";
    case DataHold:
        return "data hold";
    case Execution:
        return "execution time";
    default:
        return "";
    }
}

} // namespace TimingCheck
