#pragma once

#include <QPixmap>

// The picture on the shift control's cover: brushed steel with a band of
// light across it and a pair of arrows pointing apart below the title.
QPixmap shiftCoverPicture(const QSize &size);
