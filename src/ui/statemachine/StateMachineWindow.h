#pragma once

#include "ui/widgets/SecondaryWindow.h"

class StateMachineWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit StateMachineWindow(QWidget *parent = nullptr);
};
