/*
 * Shows the module's wiring on one page and the serial bridge's on another, each page a drawing
 * above a text list. The two pages lie at the same coordinates, and wiringClicked hides one pair
 * of widgets as it shows the other. showWiring and showGpioLines store what they are given and
 * then call drawWiring, which chooses the content from both stored values. The hidden page is
 * updated too, so turning the page needs no redraw.
 */
#include "ui/info/ConnectionWindow.h"

#include "ui/info/BackpackSchematic.h"
#include "ui/info/BridgeSchematic.h"
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/FourBitSchematic.h"
#include "ui/info/PiHeaderSchematic.h"
#include "ui/info/SchematicView.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/TextBox.h"

#include <QPushButton>

namespace {

// A wiring list, one connection per line: long lines scroll rather than wrap.
// Read-only, so that what it says is always the program's wiring; the
// keyboard still moves and selects in it, to copy a line.
TextBox *wiringText(const QStringList &lines, const char *objectName, const QString &name,
                    const QString &description, QWidget *parent)
{
    auto *text = new TextBox(lines.join(QLatin1Char('\n')), parent);
    // setReadOnly replaces the interaction flags with its own choice, so the flags that allow
    // selecting by keyboard have to be set after it.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setObjectName(QLatin1String(objectName));
    text->setAccessibleName(name);
    text->setAccessibleDescription(description);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    return text;
}

} // namespace

// The wiring page's widgets must have their geometry before addBridgePage runs, because it copies
// their rectangles for the bridge's page.
ConnectionWindow::ConnectionWindow(QWidget *parent)
    : SecondaryWindow("Form2", QStringLiteral("LCD HARDWARE CONNECTIONS"), QSize(577, 512), parent)
    , m_wiringSchematic(new SchematicView(this))
    , m_wiringList(wiringText(connectionLines(), "Memo1", tr("Port wiring"),
                              tr("The wiring as text, one connection per line"), this))
    , m_closeButton(
          new QPushButton(standardPicture(style(), ButtonKind::Cancel), tr("&Close"), this))
{
    m_wiringSchematic->setObjectName(QStringLiteral("Image1"));
    m_wiringSchematic->setGeometry(40, 8, 489, 317);

    m_wiringList->setGeometry(40, 333, 369, 137);

    m_closeButton->setObjectName(QStringLiteral("BitBtn1"));
    m_closeButton->setIconSize({12, 12});
    m_closeButton->setGeometry(448, 445, 81, 25);
    connect(m_closeButton, &QPushButton::clicked, this, &ConnectionWindow::closeClicked);
    addBridgePage();
}

// The serial bridge's wiring in the same places, shown instead of the port's.
void ConnectionWindow::addBridgePage()
{
    m_bridgeSchematic = new SchematicView(this);
    m_bridgeSchematic->setObjectName(QStringLiteral("BridgeImage"));
    m_bridgeSchematic->setAccessibleName(tr("Bridge wiring diagram"));
    m_bridgeSchematic->setGeometry(m_wiringSchematic->geometry());
    m_bridgeSchematic->hide();

    m_bridgeWiring =
        wiringText({}, "BridgeMemo", tr("Bridge wiring"),
                   tr("The serial bridge's wiring as text, one connection per line"), this);
    m_bridgeWiring->setGeometry(m_wiringList->geometry());
    m_bridgeWiring->hide();
    // Writes to both bridge widgets, so it can run only once the drawing and the list exist.
    showBridgeParallel();

    m_wiringButton = new QPushButton(this);
    m_wiringButton->setObjectName(QStringLiteral("WiringButton"));
    m_wiringButton->setGeometry(417, 333, 112, 25);
    connect(m_wiringButton, &QPushButton::clicked, this, &ConnectionWindow::wiringClicked);
    m_wiringButton->setText(tr("Serial &bridge"));
}

// Keeps the bridge's page in step with the wiring. That page differs only between backpack and
// parallel wirings, so a change from 8-bit to 4-bit leaves it alone, while a change from backpack
// to either one puts the board's direct wiring back. In the other direction, drawWiring itself
// switches the page to the backpack.
void ConnectionWindow::showWiring(const ModuleWiring &wiring)
{
    if (wiring == m_wiring)
        return;
    // Has to be read before m_wiring is overwritten on the next line.
    const bool wasBackpack = m_wiring.kind == ModuleWiring::Kind::Backpack;
    m_wiring = wiring;
    if (wasBackpack && wiring.kind != ModuleWiring::Kind::Backpack)
        showBridgeParallel();
    drawWiring();
}

// Once set, the lines stay for the life of the window, since nothing here clears them. Later calls
// of showWiring keep drawing the Pi's header, except for a backpack.
void ConnectionWindow::showGpioLines(const GpioLines &lines)
{
    m_gpioLines = lines;
    drawWiring();
}

void ConnectionWindow::drawWiring()
{
    const ModuleWiring &wiring = m_wiring;
    // The GPIO lines take the place of the parallel port for the 8-bit and 4-bit wirings only. A
    // backpack is reached over I2C and not over these lines, so it goes on to the switch even when
    // they are set.
    if (m_gpioLines && wiring.kind != ModuleWiring::Kind::Backpack) {
        const bool fourBit = wiring.kind == ModuleWiring::Kind::FourBit;
        m_wiringSchematic->setSchematic(piHeaderSchematic(*m_gpioLines, fourBit));
        m_wiringSchematic->setAccessibleDescription(
            tr("Wiring diagram: the LCD module on the GPIO lines of a Raspberry Pi's 40-pin "
               "header, powered from its 5V and GND pins"));
        m_wiringList->setPlainText(piHeaderLines(*m_gpioLines, fourBit).join(QLatin1Char('\n')));
        m_wiringList->setAccessibleName(tr("GPIO wiring"));
        return;
    }
    switch (wiring.kind) {
    case ModuleWiring::Kind::EightBit:
        m_wiringSchematic->setSchematic(connectionSchematic());
        m_wiringSchematic->setAccessibleDescription(
            tr("Wiring diagram: the LCD module, its power supply and contrast "
               "potentiometer, and the parallel port connector"));
        m_wiringList->setPlainText(connectionLines().join(QLatin1Char('\n')));
        m_wiringList->setAccessibleName(tr("Port wiring"));
        break;
    case ModuleWiring::Kind::FourBit:
        m_wiringSchematic->setSchematic(fourBitSchematic());
        m_wiringSchematic->setAccessibleDescription(
            tr("Wiring diagram: the LCD module on four data lines of the parallel port, "
               "DB0 to DB3 left open"));
        m_wiringList->setPlainText(fourBitLines().join(QLatin1Char('\n')));
        m_wiringList->setAccessibleName(tr("Port wiring"));
        break;
    case ModuleWiring::Kind::Backpack:
        // A backpack changes the bridge's page as well. It is redrawn on each pass, so a new
        // address or pin layout reaches both pages.
        showBridgeBackpack(wiring);
        m_wiringSchematic->setSchematic(backpackSchematic(wiring.pins, wiring.address));
        m_wiringSchematic->setAccessibleDescription(
            tr("Wiring diagram: the LCD module driven by an I2C backpack's port expander, "
               "its header to the host's I2C bus"));
        m_wiringList->setPlainText(
            backpackLines(wiring.pins, wiring.address).join(QLatin1Char('\n')));
        m_wiringList->setAccessibleName(tr("Backpack wiring"));
        break;
    }
}

// The board's own pins carry the 8-bit and 4-bit wirings.
void ConnectionWindow::showBridgeParallel()
{
    m_bridgeSchematic->setSchematic(bridgeSchematic());
    m_bridgeSchematic->setAccessibleDescription(
        tr("Wiring diagram: the LCD module wired to the serial bridge's Arduino board"));
    m_bridgeWiring->setPlainText(bridgeLines().join(QLatin1Char('\n')));
}

// The backpack hangs on the board's I2C bus, A4 and A5.
void ConnectionWindow::showBridgeBackpack(const ModuleWiring &wiring)
{
    // The BridgeBoard argument selects the board as host; the wiring's own page leaves it out for
    // the same backpack.
    m_bridgeSchematic->setSchematic(
        backpackSchematic(wiring.pins, wiring.address, BackpackHost::BridgeBoard));
    m_bridgeSchematic->setAccessibleDescription(
        tr("Wiring diagram: the LCD module on an I2C backpack, its header to the serial "
           "bridge's Arduino board, A4 and A5 pulled up to 5V"));
    m_bridgeWiring->setPlainText(
        backpackLines(wiring.pins, wiring.address, BackpackHost::BridgeBoard)
            .join(QLatin1Char('\n')));
}

void ConnectionWindow::wiringClicked()
{
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // while the window is not on screen. The page in front is thus known even before the window is
    // first shown.
    const bool toBridge = !m_wiringSchematic->isHidden();
    m_wiringSchematic->setVisible(!toBridge);
    m_wiringList->setVisible(!toBridge);
    m_bridgeSchematic->setVisible(toBridge);
    m_bridgeWiring->setVisible(toBridge);
    // The button names the page that the next click brings, not the one in front.
    m_wiringButton->setText(toBridge ? tr("&Parallel port") : tr("Serial &bridge"));
}

void ConnectionWindow::closeClicked()
{
    close();
}
