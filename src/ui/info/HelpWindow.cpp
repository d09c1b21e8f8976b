#include "ui/info/HelpWindow.h"

HelpWindow::HelpWindow(QWidget *parent)
    : SecondaryWindow("Form6", QStringLiteral("Help"), QSize(588, 521), parent)
{}
