#pragma once

#include "ui/widgets/SecondaryWindow.h"

class LinkLabel;
class QTextBrowser;

// The help text, read-only, and the links to the maker.
class HelpWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

private:
    QTextBrowser *m_rtfLabel1;
    LinkLabel *m_hyperlinkLabel1;
    LinkLabel *m_hyperlinkLabel2;
};
