#include "ui/statemachine/StateMachineWindow.h"

StateMachineWindow::StateMachineWindow(QWidget *parent)
    : SecondaryWindow("Form4", QStringLiteral("State Machine"), QSize(544, 375), parent)
{}
