#pragma once

#include <QFont>

// The program's font, standing in for the design's 8-point MS Sans Serif:
// Arial's metrics where the Liberation fonts are installed, else the system's
// sans serif, at the pixel size the design's boxes were measured with.
QFont programFont();
