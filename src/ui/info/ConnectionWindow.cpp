#include "ui/info/ConnectionWindow.h"

ConnectionWindow::ConnectionWindow(QWidget *parent)
    : SecondaryWindow("Form2", QStringLiteral("LCD HARDWARE CONNECTIONS"), QSize(577, 512), parent)
{}
