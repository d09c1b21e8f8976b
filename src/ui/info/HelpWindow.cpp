/*
 * Sets up the help window: a text browser filled once by writeHelpText, with a web link and a mail
 * link beneath it. The text's area ends at y 432 and the links start at 440 and 464, so a change
 * to one position affects the others.
 */
#include "ui/info/HelpWindow.h"

#include "ui/info/HelpText.h"
#include "ui/info/LinkAddresses.h"
#include "ui/widgets/FocusMarker.h"
#include "ui/widgets/LinkLabel.h"

#include <QShortcut>
#include <QTextBrowser>

HelpWindow::HelpWindow(QWidget *parent)
    : SecondaryWindow("Form6", QStringLiteral("Help"), QSize(588, 521), parent)
    , m_helpText(new QTextBrowser(this))
    , m_webLink(new LinkLabel(webAddress(), this))
    , m_mailLink(new LinkLabel(mailAddress(), this))
{
    m_helpText->setObjectName(QStringLiteral("RTFLabel1"));
    m_helpText->setAccessibleName(tr("Help text"));
    m_helpText->setAccessibleDescription(tr("The help text"));
    // Keeps the browser from following a link itself, which would replace the help text with the
    // link's target.
    m_helpText->setOpenLinks(false);
    m_helpText->setFrameShape(QFrame::NoFrame);
    // The help text is written in fixed dark colours, so the background is fixed to white; under a
    // dark desktop theme it would otherwise be hard to read.
    QPalette palette = m_helpText->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_helpText->setPalette(palette);
    writeHelpText(*m_helpText->document());
    m_helpText->setGeometry(0, 0, 580, 432);
    // Without a frame the text would not show that it has the focus.
    FocusMarker::follow(m_helpText);

    m_webLink->setObjectName(QStringLiteral("HyperlinkLabel1"));
    m_webLink->place({16, 440});
    m_mailLink->setObjectName(QStringLiteral("HyperlinkLabel2"));
    m_mailLink->place({16, 464});

    // The window has no button to close it with.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}

void HelpWindow::setUserInteraction(UserInteraction &user)
{
    m_webLink->setUserInteraction(user);
    m_mailLink->setUserInteraction(user);
}
