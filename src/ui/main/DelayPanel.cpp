/*
 * Lays out the bar and its labels at fixed positions. Moving the bar just emits delayChanged; the
 * number beside it changes when the owner answers with showDelay().
 */
#include "ui/main/DelayPanel.h"

#include "ui/widgets/ScrollBar.h"

#include <QLabel>
#include <QSignalBlocker>

DelayPanel::DelayPanel(QWidget *parent)
    : QFrame(parent)
    , m_delayBar(new ScrollBar(Qt::Horizontal, this))
    , m_valueLabel(new QLabel(QStringLiteral("0"), this))
{
    setObjectName(QStringLiteral("Panel6"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto *label2 = new QLabel(QStringLiteral("Delay in ms"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(8, 5, 90, 14);

    m_valueLabel->setObjectName(QStringLiteral("Label1"));
    m_valueLabel->setGeometry(104, 5, 64, 14);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_delayBar->setObjectName(QStringLiteral("ritardo"));
    m_delayBar->setAccessibleName(tr("Step delay"));
    m_delayBar->setAccessibleDescription(QStringLiteral("Step delay in milliseconds"));
    m_delayBar->setRange(0, MaxDelayMs);
    m_delayBar->setSingleStep(1);
    m_delayBar->setPageStep(1);
    // Set before the connection below, so the starting value is not reported as a user's move.
    m_delayBar->setValue(10);
    m_delayBar->setGeometry(8, 23, 161, 16);
    connect(m_delayBar, &QScrollBar::valueChanged, this, &DelayPanel::delayChanged);
}

QString DelayPanel::delayText(float delayMs)
{
    // Format g drops trailing zeros, so 10.0 reads 10, and 15 digits keep large values out of
    // exponent form up to 1e15.
    return QString::number(double(delayMs), 'g', 15);
}

void DelayPanel::showDelay(float delayMs)
{
    {
        // Without the blocker the bar would emit delayChanged for a value the program set itself.
        // The bar drops fractions and stops at its maximum, while the label shows the value in
        // full: 2.5 puts the bar at 2.
        const QSignalBlocker quiet(m_delayBar);
        m_delayBar->setValue(int(delayMs));
    }
    m_valueLabel->setText(delayText(delayMs));
}
