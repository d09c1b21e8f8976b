#pragma once

#include "ui/widgets/SecondaryWindow.h"

class HelpWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);
};
