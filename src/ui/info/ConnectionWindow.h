#pragma once

#include "ui/widgets/SecondaryWindow.h"

class QPushButton;
class SchematicView;
class TextBox;

// The wiring between the parallel port and the LCD module, drawn and listed.
// The list is an ordinary text box: what the user types stays until the
// program ends and is never saved.
class ConnectionWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit ConnectionWindow(QWidget *parent = nullptr);

    void BitBtn1Click();

private:
    SchematicView *m_image1;
    TextBox *m_memo1;
    QPushButton *m_bitBtn1;
};
