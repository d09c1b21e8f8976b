/*
 * Lays out one row with a query field, two step buttons and a message label, and turns clicks and
 * Return into findChosen with a direction. It does no searching: whoever handles the signal reads
 * query() and answers through setMessage(). That answer stays until the user edits the field, as
 * textEdited fires for typing but not for text set by code.
 */
#include "ui/timeline/LatchFindBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LatchFindBar::LatchFindBar(QWidget *parent)
    : QWidget(parent)
{
    auto *label = new QLabel(QStringLiteral("F&ind:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindLatch"));
    m_field->setAccessibleName(QStringLiteral("Find a latch"));
    m_field->setPlaceholderText(QStringLiteral("D 41, I 01, I clear, lost, violation"));
    m_field->setClearButtonEnabled(true);
    // The buddy makes the label's mnemonic, Alt+I, put the focus in the field; the buttons take V
    // and N, so the three don't clash.
    label->setBuddy(m_field);
    auto *previous = new QPushButton(QStringLiteral("Pre&vious"), this);
    previous->setObjectName(QStringLiteral("FindPrevious"));
    previous->setAccessibleName(QStringLiteral("Find the previous match"));
    previous->setToolTip(QStringLiteral("Shift+F3"));
    auto *next = new QPushButton(QStringLiteral("&Next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    next->setAccessibleName(QStringLiteral("Find the next match"));
    next->setToolTip(QStringLiteral("F3"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("FindMessage"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_field, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    // Spare width is shared 1 to 2 between field and message, so a long verdict gets the larger
    // part.
    layout->addWidget(m_message, 2);

    connect(previous, &QPushButton::clicked, this, [this] { emit findChosen(-1); });
    connect(next, &QPushButton::clicked, this, [this] { emit findChosen(+1); });
    // Return searches forward, the same as Next.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { emit findChosen(+1); });
    // A new query starts without the last one's verdict.
    connect(m_field, &QLineEdit::textEdited, m_message, &QLabel::clear);
}

QString LatchFindBar::query() const
{
    return m_field->text();
}

void LatchFindBar::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString LatchFindBar::message() const
{
    return m_message->text();
}
