#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of frame size goes beside another one's frame: to its right,
// else to its left, else below it, always kept within the available area.
QPoint placeBeside(const QRect &mainFrame, const QSize &frameSize, const QRect &available);
