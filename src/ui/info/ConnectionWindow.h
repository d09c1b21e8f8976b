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
    // Turns between the parallel port's wiring and the serial bridge's.
    void WiringButtonClick();

private:
    void addBridgePage();

    SchematicView *m_image1;
    TextBox *m_memo1;
    QPushButton *m_bitBtn1;
    SchematicView *m_bridgeImage = nullptr;
    TextBox *m_bridgeMemo = nullptr;
    QPushButton *m_wiringButton = nullptr;
};
