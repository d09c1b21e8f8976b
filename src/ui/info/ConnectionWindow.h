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

    void closeClicked();
    // Turns between the parallel port's wiring and the serial bridge's.
    void wiringClicked();

private:
    void addBridgePage();

    SchematicView *m_portSchematic;
    TextBox *m_portWiring;
    QPushButton *m_closeButton;
    SchematicView *m_bridgeSchematic = nullptr;
    TextBox *m_bridgeWiring = nullptr;
    QPushButton *m_wiringButton = nullptr;
};
