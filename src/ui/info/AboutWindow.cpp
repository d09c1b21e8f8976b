/*
 * Builds a fixed layout of labels, an animation and two links inside one group box, with positions
 * relative to that box. Qt's parent ownership deletes the children, so the stored pointers are
 * there just for later calls: showEvent restarts the animation, and setUserInteraction hands the
 * same object to both links.
 */
#include "ui/info/AboutWindow.h"

#include "ui/info/AboutPicture.h"
#include "ui/info/LinkAddresses.h"
#include "ui/widgets/LinkLabel.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>

namespace {

// Makes a bold label at a position inside its parent. It does not fix the size, so callers adjust
// that once their own font or colour changes are done.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(at);
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : SecondaryWindow("About", QStringLiteral("About"), QSize(474, 227), parent)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 6, 450, 186);

    m_animation = new AboutPicture(group);
    m_animation->setObjectName(QStringLiteral("GIFImage1"));
    m_animation->move(20, 22);

    QLabel *name = addLabel(group, "Label1", QStringLiteral("TAVELO"), {76, 22});
    QFont font = name->font();
    font.setPixelSize(16);
    name->setFont(font);
    // The larger font needs more room than the label had before, so the size is taken again after
    // setFont.
    name->adjustSize();

    QLabel *credit = addLabel(group, "Label2", tr("Written by the Tavelo developers"), {76, 52});
    QPalette palette = credit->palette();
    // WindowText is the role a QLabel draws its text in; the rest of the palette stays as it was.
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    credit->setPalette(palette);
    credit->adjustSize();

    // The version is read once, here, so the application's version has to be set before this
    // window is constructed.
    auto *version = new QLabel(tr("Version %1").arg(QCoreApplication::applicationVersion()), group);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    version->move(76, 80);
    version->adjustSize();

    m_webLink = new LinkLabel(webAddress(), group);
    m_webLink->setObjectName(QStringLiteral("HyperlinkLabel3"));
    m_webLink->place({76, 118});
    m_mailLink = new LinkLabel(mailAddress(), group);
    m_mailLink->setObjectName(QStringLiteral("HyperlinkLabel2"));
    m_mailLink->place({76, 142});

    // The window has no button to close it with.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}

void AboutWindow::showEvent(QShowEvent *event)
{
    SecondaryWindow::showEvent(event);
    // Played once for each time the box is opened, not for a window system
    // that merely shows it again after a minimise.
    if (!event->spontaneous())
        m_animation->play();
}

void AboutWindow::setUserInteraction(UserInteraction &user)
{
    m_webLink->setUserInteraction(user);
    m_mailLink->setUserInteraction(user);
}
