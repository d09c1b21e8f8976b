/*
 * Builds a group box in which a sliding panel lies over a Stop button and carries a picture.
 * Clicks take two paths: the panel's own signal is passed on as panelClicked, while mouse events
 * on the picture are caught by the event filter and come out as pictureClicked. The picture is the
 * panel's child, so it moves with it.
 */
#include "ui/custom/DemoLauncher.h"

#include "ui/widgets/GroupPlacement.h"
#include "ui/widgets/SlidingPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

DemoLauncher::DemoLauncher(const Design &design, const QIcon &stopPicture, const QPixmap &picture,
                           QWidget *parent)
    : QGroupBox(parent)
    , m_stop(new QPushButton(stopPicture, tr("&Stop"), this))
    , m_panel(new SlidingPanel(this))
    , m_picture(new QLabel(m_panel))
{
    setObjectName(QLatin1String(design.group));
    setGeometry(design.groupGeometry);
    const int top = titleClearance(this);

    m_stop->setObjectName(QLatin1String(design.stop));
    m_stop->setGeometry(design.stopGeometry.translated(0, top));
    // The & in the caption has already given the button Alt+S, so the key is taken away here,
    // after construction. Setting the button's text again later would bring it back.
    setStopKey(false);

    // Made after the Stop button, so that it lies over it.
    m_panel->setObjectName(QLatin1String(design.panel));
    m_panel->setCaption(design.caption);
    m_panel->setDesignGeometry(design.panelGeometry);
    m_panel->setMoveLength(100);
    m_panel->setMovePerTick(10);
    m_panel->setAccessibleName(design.caption);
    m_panel->setAccessibleDescription(tr("%1: a click starts it").arg(design.caption));
    m_panel->setCoveredWidgets({m_stop});

    m_picture->setObjectName(QLatin1String(design.picture));
    m_picture->setGeometry(design.pictureGeometry);
    m_picture->setPixmap(picture);
    m_picture->setAccessibleName(design.pictureName);
    m_picture->setAccessibleDescription(design.pictureDescription);
    m_picture->installEventFilter(this);

    connect(m_panel, &SlidingPanel::clicked, this, &DemoLauncher::panelClicked);
}

void DemoLauncher::setStopKey(bool on)
{
    // The caption keeps its underlined S either way.
    m_stop->setShortcut(on ? QKeySequence(Qt::ALT | Qt::Key_S) : QKeySequence());
}

bool DemoLauncher::eventFilter(QObject *watched, QEvent *event)
{
    // The picture keeps its presses from the panel beneath it.
    if (watched == m_picture) {
        const auto type = event->type();
        // A double click arrives in place of the second press, so it has to be held back as well.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            return true;
        if (type == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press dragged off the picture and let go outside counts for nothing, and neither
            // does another button. A double click emits twice, once for each release.
            if (mouse->button() == Qt::LeftButton &&
                m_picture->rect().contains(mouse->position().toPoint()))
                emit pictureClicked();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
