#include "ui/info/ConnectionWindow.h"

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
}

void ConnectionWindow::BitBtn1Click()
{
    close();
}
