/*
 * Turns a group box's top margin into a downward shift: 24 gives 10, 14 or less gives 0.
 */
#include "ui/widgets/GroupPlacement.h"

#include <QGroupBox>

#include <algorithm>

namespace {

constexpr int DesignFirstRow = 16;
constexpr int GapBelowFrame = 2;

} // namespace

int titleClearance(const QGroupBox *group)
{
    return std::max(0, group->contentsMargins().top() + GapBelowFrame - DesignFirstRow);
}
