/*
 * Shows an address as a focusable label and opens it on a click or a key press. Both ways lead to
 * open(), which checks the text with mayOpen(), hands it to the UserInteraction object and, on
 * success, marks the link visited and emits opened(). Hover and visited state meet in textColor(),
 * and recolour() must follow a change of either to show it.
 */
#include "ui/widgets/LinkLabel.h"

#include "ui/widgets/UserInteraction.h"

#include <QKeyEvent>
#include <QMouseEvent>

// The label keeps only a pointer to the interaction object, so that object must outlive its use
// here.
LinkLabel::LinkLabel(const QString &address, QWidget *parent)
    : QLabel(address, parent)
    , m_user(&desktopInteraction())
{
    // The text is shown as it is, never read as markup.
    setTextFormat(Qt::PlainText);
    QFont font = this->font();
    font.setUnderline(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleDescription(tr("Link: Space or Enter opens %1").arg(address));
    recolour();
}

void LinkLabel::place(const QPoint &topLeft)
{
    setGeometry(QRect(topLeft, QSize(sizeHint().width(), DesignHeight)));
}

bool LinkLabel::mayOpen(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

QColor LinkLabel::textColor() const
{
    // Hover comes before visited, so a visited link also turns red under the mouse.
    if (m_hot)
        return Qt::red;
    return m_visited ? QColor(0x80, 0x00, 0x80) : QColor(Qt::blue);
}

bool LinkLabel::open()
{
    // Strict parsing makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(text(), QUrl::StrictMode);
    // A refused or failed open returns before any state changes, so the link keeps its colour and
    // no signal goes out.
    if (!mayOpen(url) || !m_user->openAddress(url))
        return false;
    m_visited = true;
    recolour();
    emit opened();
    return true;
}

void LinkLabel::recolour()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, textColor());
    setPalette(palette);
}

bool LinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        m_hot = event->type() == QEvent::Enter;
        recolour();
    }
    return QLabel::event(event);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_click.release(event, rect()))
        open();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        open();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
