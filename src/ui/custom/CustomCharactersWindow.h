#pragma once

#include "ui/widgets/SecondaryWindow.h"

class CustomCharactersWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit CustomCharactersWindow(QWidget *parent = nullptr);

    // Takes the window's own copy of the step delay; later moves of the
    // main window's delay do not reach it.
    void FormCreate(int delayMs) { m_delayMs = delayMs; }
    int delayMs() const { return m_delayMs; }

private:
    int m_delayMs = 0;
};
