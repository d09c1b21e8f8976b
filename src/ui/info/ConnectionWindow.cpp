#include "ui/info/ConnectionWindow.h"

#include "ui/info/BridgeSchematic.h"
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/SchematicView.h"
#include "ui/main/ButtonPictures.h"
#include "ui/widgets/TextBox.h"

#include <QPushButton>

ConnectionWindow::ConnectionWindow(QWidget *parent)
    : SecondaryWindow("Form2", QStringLiteral("LCD HARDWARE CONNECTIONS"), QSize(577, 512), parent)
    , m_image1(new SchematicView(this))
    , m_memo1(new TextBox(connectionLines().join(QLatin1Char('\n')), this))
    , m_bitBtn1(new QPushButton(standardPicture(style(), ButtonKind::Cancel), tr("&Close"), this))
{
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(40, 8, 489, 317);

    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setAccessibleName(QStringLiteral("Memo1"));
    m_memo1->setAccessibleDescription(tr("The wiring as text, one connection per line"));
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setGeometry(40, 333, 369, 137);

    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_bitBtn1->setIconSize({12, 12});
    m_bitBtn1->setGeometry(448, 445, 81, 25);
    connect(m_bitBtn1, &QPushButton::clicked, this, &ConnectionWindow::BitBtn1Click);
    addBridgePage();
}

// The serial bridge's wiring in the same places, shown instead of the port's.
void ConnectionWindow::addBridgePage()
{
    m_bridgeImage = new SchematicView(this);
    m_bridgeImage->setSchematic(bridgeSchematic());
    m_bridgeImage->setObjectName(QStringLiteral("BridgeImage"));
    m_bridgeImage->setAccessibleName(QStringLiteral("BridgeImage"));
    m_bridgeImage->setAccessibleDescription(
        tr("Wiring diagram: the LCD module wired to the serial bridge's Arduino board"));
    m_bridgeImage->setGeometry(m_image1->geometry());
    m_bridgeImage->hide();

    m_bridgeMemo = new TextBox(bridgeLines().join(QLatin1Char('\n')), this);
    m_bridgeMemo->setObjectName(QStringLiteral("BridgeMemo"));
    m_bridgeMemo->setAccessibleName(QStringLiteral("BridgeMemo"));
    m_bridgeMemo->setAccessibleDescription(
        tr("The serial bridge's wiring as text, one connection per line"));
    m_bridgeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bridgeMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_bridgeMemo->setGeometry(m_memo1->geometry());
    m_bridgeMemo->hide();

    m_wiringButton = new QPushButton(this);
    m_wiringButton->setObjectName(QStringLiteral("WiringButton"));
    m_wiringButton->setGeometry(417, 333, 112, 25);
    connect(m_wiringButton, &QPushButton::clicked, this, &ConnectionWindow::WiringButtonClick);
    m_wiringButton->setText(tr("Serial &bridge"));
}

void ConnectionWindow::WiringButtonClick()
{
    const bool toBridge = !m_image1->isHidden();
    m_image1->setVisible(!toBridge);
    m_memo1->setVisible(!toBridge);
    m_bridgeImage->setVisible(toBridge);
    m_bridgeMemo->setVisible(toBridge);
    m_wiringButton->setText(toBridge ? tr("&Parallel port") : tr("Serial &bridge"));
}

void ConnectionWindow::BitBtn1Click()
{
    close();
}
