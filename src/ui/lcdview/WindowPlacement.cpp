/*
 * Picks a position beside another window from plain rectangles, trying right, left and below in
 * turn and then clamping the result to the available area.
 */
#include "ui/lcdview/WindowPlacement.h"

#include <algorithm>

namespace {

constexpr int Gap = 8;

int clampTo(int value, int low, int high)
{
    // The lower bound wins when high is less than low, so a window larger than the area keeps its
    // top left corner visible.
    return std::max(low, std::min(value, high));
}

} // namespace

QPoint placeBeside(const QRect &mainFrame, const QSize &frameSize, const QRect &available)
{
    // QRect::right() is the last pixel inside: a frame at 100, 800 wide, ends at 899, so the
    // window starts at 908.
    QPoint place(mainFrame.right() + 1 + Gap, mainFrame.top());
    if (place.x() + frameSize.width() > available.x() + available.width()) {
        place.setX(mainFrame.left() - Gap - frameSize.width());
        if (place.x() < available.x())
            place = QPoint(mainFrame.left(), mainFrame.bottom() + 1 + Gap);
    }
    // Never off screen, even when that means overlapping the main window.
    place.setX(
        clampTo(place.x(), available.x(), available.x() + available.width() - frameSize.width()));
    place.setY(
        clampTo(place.y(), available.y(), available.y() + available.height() - frameSize.height()));
    return place;
}
