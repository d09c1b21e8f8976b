#include "ui/main/DelayPanel.h"

#include "ui/widgets/ScrollBar.h"

#include <QLabel>
#include <QSignalBlocker>

DelayPanel::DelayPanel(QWidget *parent)
    : QFrame(parent)
    , m_ritardo(new ScrollBar(Qt::Horizontal, this))
    , m_label1(new QLabel(QStringLiteral("0"), this))
{
    setObjectName(QStringLiteral("Panel6"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto *label2 = new QLabel(QStringLiteral("Delay in ms"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(8, 5, 90, 14);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(104, 5, 64, 14);
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_ritardo->setObjectName(QStringLiteral("ritardo"));
    m_ritardo->setAccessibleName(tr("Step delay"));
    m_ritardo->setAccessibleDescription(QStringLiteral("Step delay in milliseconds"));
    m_ritardo->setRange(0, MaxDelayMs);
    m_ritardo->setSingleStep(1);
    m_ritardo->setPageStep(1);
    m_ritardo->setValue(10);
    m_ritardo->setGeometry(8, 23, 161, 16);
    connect(m_ritardo, &QScrollBar::valueChanged, this, &DelayPanel::delayChanged);
}

QString DelayPanel::delayText(float delayMs)
{
    return QString::number(double(delayMs), 'g', 15);
}

void DelayPanel::showDelay(float delayMs)
{
    {
        const QSignalBlocker quiet(m_ritardo);
        m_ritardo->setValue(int(delayMs));
    }
    m_label1->setText(delayText(delayMs));
}
