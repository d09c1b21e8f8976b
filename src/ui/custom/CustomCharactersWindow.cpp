#include "ui/custom/CustomCharactersWindow.h"

CustomCharactersWindow::CustomCharactersWindow(QWidget *parent)
    : SecondaryWindow("custom", QStringLiteral("Custom Graphic Characters"), QSize(544, 376),
                      parent)
{}
