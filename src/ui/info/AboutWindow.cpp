#include "ui/info/AboutWindow.h"

AboutWindow::AboutWindow(QWidget *parent)
    : SecondaryWindow("About", QStringLiteral("About"), QSize(474, 227), parent)
{}
