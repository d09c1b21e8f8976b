#pragma once

#include "ui/widgets/SecondaryWindow.h"

class LinkLabel;
class QTextBrowser;
class UserInteraction;

// The help text, read-only, and the links to the maker.
class HelpWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Who opens the links; the desktop unless told otherwise.
    void setUserInteraction(UserInteraction &user);

private:
    QTextBrowser *m_helpText;
    LinkLabel *m_webLink;
    LinkLabel *m_mailLink;
};
