#include "ui/info/HelpWindow.h"

#include "ui/info/HelpText.h"
#include "ui/info/LinkAddresses.h"
#include "ui/widgets/FocusMarker.h"
#include "ui/widgets/LinkLabel.h"

#include <QShortcut>
#include <QTextBrowser>

HelpWindow::HelpWindow(QWidget *parent)
    : SecondaryWindow("Form6", QStringLiteral("Help"), QSize(588, 521), parent)
    , m_rtfLabel1(new QTextBrowser(this))
    , m_hyperlinkLabel1(new LinkLabel(webAddress(), this))
    , m_hyperlinkLabel2(new LinkLabel(mailAddress(), this))
{
    m_rtfLabel1->setObjectName(QStringLiteral("RTFLabel1"));
    m_rtfLabel1->setAccessibleName(QStringLiteral("RTFLabel1"));
    m_rtfLabel1->setAccessibleDescription(tr("The help text"));
    m_rtfLabel1->setOpenLinks(false);
    m_rtfLabel1->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_rtfLabel1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_rtfLabel1->setPalette(palette);
    writeHelpText(*m_rtfLabel1->document());
    m_rtfLabel1->setGeometry(0, 0, 580, 432);
    // Without a frame the text would not show that it has the focus.
    FocusMarker::follow(m_rtfLabel1);

    m_hyperlinkLabel1->setObjectName(QStringLiteral("HyperlinkLabel1"));
    m_hyperlinkLabel1->place({16, 440});
    m_hyperlinkLabel2->setObjectName(QStringLiteral("HyperlinkLabel2"));
    m_hyperlinkLabel2->place({16, 464});

    // The window has no button to close it with.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}
