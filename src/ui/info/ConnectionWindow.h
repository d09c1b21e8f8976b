#pragma once

#include "ui/widgets/SecondaryWindow.h"

#include "hd44780/ModuleWiring.h"
#include "platform/GpioLines.h"

#include <optional>

class QPushButton;
class SchematicView;
class TextBox;

// The wiring between the host and the LCD module, drawn and listed: the
// module's wiring (8-bit or 4-bit on the parallel port, or an I2C backpack)
// on one page, the serial bridge's on the other. The lists are read-only.
class ConnectionWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit ConnectionWindow(QWidget *parent = nullptr);

    // Draws and lists `wiring` on the wiring's page (the 8-bit one until
    // told); follows the link's wiringChanged. Whichever page is in front
    // stays there.
    void showWiring(const ModuleWiring &wiring);
    // The module hangs on a Raspberry Pi's GPIO lines: the wiring's page
    // draws the Pi's header with them instead of the parallel port.
    void showGpioLines(const GpioLines &lines);

    void closeClicked();
    // Turns between the module's wiring and the serial bridge's.
    void wiringClicked();

private:
    void addBridgePage();
    void drawWiring();
    void showBridgeParallel();
    void showBridgeBackpack(const ModuleWiring &wiring);

    ModuleWiring m_wiring;
    std::optional<GpioLines> m_gpioLines;
    SchematicView *m_wiringSchematic;
    TextBox *m_wiringList;
    QPushButton *m_closeButton;
    SchematicView *m_bridgeSchematic = nullptr;
    TextBox *m_bridgeWiring = nullptr;
    QPushButton *m_wiringButton = nullptr;
};
