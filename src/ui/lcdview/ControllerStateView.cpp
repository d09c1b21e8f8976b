/*
 * Shows the controller's state as rows of caption and value, with a warning beneath. The
 * constructor makes one row for each entry of ControllerStateText::lines, and refresh later
 * rewrites the texts of those same labels. The controller is held by reference and must outlive
 * the view, and new state appears only when refresh is called.
 */
#include "ui/lcdview/ControllerStateView.h"

#include "sim/Hd44780.h"
#include "ui/lcdview/ControllerStateText.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

ControllerStateView::ControllerStateView(const Hd44780 &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("controllerState"));
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    for (const ControllerStateText::Line &line : ControllerStateText::lines(controller)) {
        auto *value = new QLabel(line.value, this);
        // The entry's name becomes the object name, by which a label can be found with findChild.
        value->setObjectName(QLatin1String(line.name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *caption = new QLabel(line.caption, this);
        caption->setBuddy(value);
        form->addRow(caption, value);
        // Both lists grow together, so index i stands for the same row in each and for entry i of
        // the state's lines.
        m_values << value;
        m_captions << caption;
    }
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lostHint"));
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: #a00000"));
    // Starts hidden; refresh shows it once there is advice.
    m_hint->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addStretch();
    // Needs the hint label to exist, and fills it in if bytes were already lost.
    refresh();
}

void ControllerStateView::refresh()
{
    const std::uint64_t changeCount = m_controller.changeCount();
    const std::uint64_t lostCount = m_controller.lostCount();
    const std::uint64_t lostSinceClear = m_controller.lostSinceClear();
    // A move in one of the three counts is enough to go on. m_shown lets the first call through:
    // the stored counts start at 0, which could equal the controller's own.
    if (m_shown && changeCount == m_changeCount && lostCount == m_lostCount &&
        lostSinceClear == m_lostSinceClear)
        return;
    m_shown = true;
    m_changeCount = changeCount;
    m_lostCount = lostCount;
    m_lostSinceClear = lostSinceClear;
    const QList<ControllerStateText::Line> lines = ControllerStateText::lines(m_controller);
    // Bounded by both lists, so an entry without a label is skipped rather than read out of range.
    for (qsizetype i = 0; i < lines.size() && i < m_values.size(); ++i) {
        if (m_values[i]->text() != lines[i].value)
            m_values[i]->setText(lines[i].value);
        // The lost count's caption follows the interface's width.
        if (m_captions[i]->text() != lines[i].caption)
            m_captions[i]->setText(lines[i].caption);
    }
    // The advice lasts until the next clear (Clear, Init Display): by then the
    // user has raised the delay and starts afresh. The count above keeps all.
    const QString hint = ControllerStateText::lostHint(lostSinceClear);
    if (m_hint->text() != hint)
        m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}
