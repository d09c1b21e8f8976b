#pragma once

#include "ui/widgets/SecondaryWindow.h"

class AboutPicture;
class LinkLabel;
class UserInteraction;

// The program's name, its credit, a small animation that plays once each
// time the window is shown, and the links to the maker.
class AboutWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // Who opens the links; the desktop unless told otherwise.
    void setUserInteraction(UserInteraction &user);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AboutPicture *m_animation;
    LinkLabel *m_webLink;
    LinkLabel *m_mailLink;
};
