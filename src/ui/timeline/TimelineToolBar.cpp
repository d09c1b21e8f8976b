/*
 * Builds the timeline's row of controls and turns what the user does there into signals, without
 * acting on the plot itself. The live or paused state and the oscillator choice live only in the
 * widgets, which the getters read back. Setting either from code through the setters emits neither
 * liveChosen nor oscillatorChosen, so the owner can mirror its own state here without an echo.
 */
#include "ui/timeline/TimelineToolBar.h"

#include "sim/Hd44780.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TimelineToolBar::TimelineToolBar(QWidget *parent)
    : QWidget(parent)
{
    // Must come before the first addButton, which appends to the widget's installed layout; from
    // there, the order of calls is the order from left to right.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_live = addButton("Live", QStringLiteral("&Live"));
    m_pause = addButton("Pause", QStringLiteral("&Pause"));
    // The group is exclusive by default, so checking one button unchecks the other and a click on
    // the checked one leaves it checked.
    auto *mode = new QButtonGroup(this);
    for (QAbstractButton *button : {m_live, m_pause}) {
        button->setCheckable(true);
        mode->addButton(button);
    }
    m_live->setChecked(true);
    m_live->setAccessibleName(QStringLiteral("Live view"));
    m_live->setAccessibleDescription(QStringLiteral("The plot follows the recording"));
    m_pause->setAccessibleName(QStringLiteral("Paused view"));
    m_pause->setAccessibleDescription(QStringLiteral("The plot holds still"));
    // clicked comes from the user, not from setChecked, so setLive stays silent; clicking Live
    // while it is already checked still emits liveChosen(true).
    connect(m_live, &QAbstractButton::clicked, this, [this] { emit liveChosen(true); });
    connect(m_pause, &QAbstractButton::clicked, this, [this] { emit liveChosen(false); });
    QAbstractButton *fit = addButton("Fit", QStringLiteral("&Fit"));
    fit->setAccessibleName(QStringLiteral("Fit the whole recording"));
    connect(fit, &QAbstractButton::clicked, this, &TimelineToolBar::fitChosen);
    QAbstractButton *previous = addButton("PreviousLatch", QStringLiteral("◀ Latch"));
    previous->setAccessibleName(QStringLiteral("Previous latch"));
    connect(previous, &QAbstractButton::clicked, this, [this] { emit latchJumpChosen(-1); });
    QAbstractButton *next = addButton("NextLatch", QStringLiteral("Latch ▶"));
    next->setAccessibleName(QStringLiteral("Next latch"));
    connect(next, &QAbstractButton::clicked, this, [this] { emit latchJumpChosen(+1); });

    auto *lines = new QCheckBox(QStringLiteral("D&0–D7"), this);
    lines->setObjectName(QStringLiteral("Lines"));
    layout->addWidget(lines);
    connect(lines, &QCheckBox::toggled, this, &TimelineToolBar::linesExpanded);

    auto *oscillatorLabel = new QLabel(QStringLiteral("&Oscillator"), this);
    m_oscillator = new QComboBox(this);
    m_oscillator->setObjectName(QStringLiteral("Oscillator"));
    // Filled before the connection below: the first item added to an empty box becomes current,
    // which would otherwise emit oscillatorChosen during construction. Each item carries its kHz
    // as data, which the getter and setter use instead of the text.
    for (const int khz : Hd44780::CommonOscillatorsKhz)
        m_oscillator->addItem(QStringLiteral("%1 kHz").arg(khz), khz);
    oscillatorLabel->setBuddy(m_oscillator);
    layout->addSpacing(8);
    layout->addWidget(oscillatorLabel);
    layout->addWidget(m_oscillator);
    connect(m_oscillator, &QComboBox::currentIndexChanged, this,
            &TimelineToolBar::oscillatorChosen);
    layout->addStretch(1);
    connect(addButton("SaveVcd", QStringLiteral("&Save VCD…")), &QAbstractButton::clicked, this,
            &TimelineToolBar::saveChosen);
    QAbstractButton *csv = addButton("SaveCsv", QStringLiteral("S&ave CSV…"));
    csv->setAccessibleName(QStringLiteral("Save the decoded latches as CSV"));
    connect(csv, &QAbstractButton::clicked, this, &TimelineToolBar::csvChosen);
    connect(addButton("CopyDecoded", QStringLiteral("&Copy decoded")), &QAbstractButton::clicked,
            this, &TimelineToolBar::copyChosen);
}

QAbstractButton *TimelineToolBar::addButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    layout()->addWidget(button);
    return button;
}

bool TimelineToolBar::isLive() const
{
    return m_live->isChecked();
}

void TimelineToolBar::setLive(bool live)
{
    (live ? m_live : m_pause)->setChecked(true);
}

int TimelineToolBar::oscillatorKhz() const
{
    return m_oscillator->currentData().toInt();
}

void TimelineToolBar::setOscillatorKhz(int khz)
{
    // Unlike the buttons' clicked, currentIndexChanged also fires for changes from code, so it is
    // blocked until this returns.
    const QSignalBlocker quiet(m_oscillator);
    // findData gives -1 for a frequency not in the list; max turns that into 0, the first entry,
    // so oscillatorKhz() may then differ from khz.
    m_oscillator->setCurrentIndex(std::max(m_oscillator->findData(khz), 0));
}

void TimelineToolBar::setOscillatorFixed(bool fixed)
{
    // Only the user is locked out: setOscillatorKhz still changes the disabled box.
    m_oscillator->setEnabled(!fixed);
}
