#include "ui/info/ConnectionWindow.h"

#include "ui/info/BridgeSchematic.h"
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/SchematicView.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/TextBox.h"

#include <QPushButton>

namespace {

// A wiring list, one connection per line: long lines scroll rather than wrap.
// Read-only, so that what it says is always the program's wiring; the
// keyboard still moves and selects in it, to copy a line.
TextBox *wiringText(const QStringList &lines, const char *name, const QString &description,
                    QWidget *parent)
{
    auto *text = new TextBox(lines.join(QLatin1Char('\n')), parent);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setObjectName(QLatin1String(name));
    text->setAccessibleName(QLatin1String(name));
    text->setAccessibleDescription(description);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    return text;
}

} // namespace

ConnectionWindow::ConnectionWindow(QWidget *parent)
    : SecondaryWindow("Form2", QStringLiteral("LCD HARDWARE CONNECTIONS"), QSize(577, 512), parent)
    , m_image1(new SchematicView(this))
    , m_memo1(wiringText(connectionLines(), "Memo1",
                         tr("The wiring as text, one connection per line"), this))
    , m_bitBtn1(new QPushButton(standardPicture(style(), ButtonKind::Cancel), tr("&Close"), this))
{
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(40, 8, 489, 317);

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

    m_bridgeMemo =
        wiringText(bridgeLines(), "BridgeMemo",
                   tr("The serial bridge's wiring as text, one connection per line"), this);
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
