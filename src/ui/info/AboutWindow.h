#pragma once

#include "ui/widgets/SecondaryWindow.h"

class AboutWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
};
