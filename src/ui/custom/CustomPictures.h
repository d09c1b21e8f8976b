#pragma once

#include <QIcon>
#include <QPixmap>

// The window's own small pictures, drawn by the program.

enum class EditCommand { Reset, Fill, Invert, Flip, Mirror };

// A few dots of a character cell showing what the command does to them.
QIcon editingPicture(EditCommand command);

// The pictures on the two demonstrations' panels, 32 by 32.
QPixmap spaceshipPicture();
QPixmap roundFigurePicture();
