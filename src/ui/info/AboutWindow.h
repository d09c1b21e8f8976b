#pragma once

#include "ui/widgets/SecondaryWindow.h"

class AboutPicture;

// The program's name, its credit, a small animation that plays once each
// time the window is shown, and the links to the maker.
class AboutWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AboutPicture *m_gifImage1;
};
