#pragma once

#include <QIcon>

class QStyle;

// The pictures of the instruction buttons. The standard ones come from the
// style, or the icon theme where it has them; the Data button draws its own.
enum class ButtonKind { Cancel, Retry, Ignore, No, All };

QIcon standardPicture(const QStyle *style, ButtonKind kind);

// A character cell of an LCD with a letter in it, in two images: normal and
// greyed for a disabled button.
QIcon dataPicture();
