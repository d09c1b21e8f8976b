#pragma once

#include <QSize>

// Frame and caption bar that the designed window sizes include.
constexpr QSize clientSizeFor(const QSize &designSize)
{
    return designSize - QSize(8, 27);
}
