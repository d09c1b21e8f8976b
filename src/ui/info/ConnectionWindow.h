#pragma once

#include "ui/widgets/SecondaryWindow.h"

class ConnectionWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit ConnectionWindow(QWidget *parent = nullptr);
};
