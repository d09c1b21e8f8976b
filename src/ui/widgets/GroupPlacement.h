#pragma once

class QGroupBox;

// How far to move a group's controls down from their design places so that
// they clear its title and frame line: the design draws the title on the
// frame line with the controls from 16 pixels down, while styles such as
// Fusion put the title above the frame.
int titleClearance(const QGroupBox *group);
