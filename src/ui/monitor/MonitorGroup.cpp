/*
 * Keeps the number fields and pin lamps of three registers in step with the bytes read through the
 * link. The link's change notice and the poll timer both end in readRegisters(), which hands a
 * row's byte to showRegister(); the notice redraws all three rows, the poll only those that differ
 * from m_shown. In the other direction, connectHandlers() routes clicks, typing and scrolling to
 * handlers that write to the link or switch the m_refresh flags, which decide the fields a redraw
 * may touch.
 */
#include "ui/monitor/MonitorGroup.h"

#include "lcd/LcdLink.h"
#include "platform/ParallelPortPins.h"
#include "ui/monitor/RegisterText.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/PinLamp.h"
#include "ui/widgets/UserInteraction.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

MonitorGroup::MonitorGroup(LcdLink &link, QWidget *parent)
    : QGroupBox(tr("Parallel Port Monitor"), parent)
    , m_link(link)
    , m_controls(MonitorControls::build(this))
    , m_idleFieldColor(palette().color(QPalette::Button))
    , m_pollTimer(new QTimer(this))
    , m_user(&desktopInteraction())
{
    setObjectName(QStringLiteral("GroupBox1"));
    for (NumberEdit *edit : m_controls.fields)
        edit->setColor(m_idleFieldColor);
    collectRowLamps();
    connectHandlers();

    m_pollTimer->setObjectName(QStringLiteral("AnimTimer1"));
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pollTimer, &QTimer::timeout, this, &MonitorGroup::poll);
    connect(&m_link.changes(), &ChangeNotice::changed, this, &MonitorGroup::refreshRegisters);
    // The first refresh comes once the event loop runs.
    m_link.changes().notify();
}

void MonitorGroup::setPollRate(int hz)
{
    if (hz <= 0) {
        m_pollTimer->stop();
        return;
    }
    // Rounds to the nearest millisecond: 60 gives (1000 + 30) / 60 = 17 ms. Above 2000 the
    // quotient is 0, and max() keeps 1 ms so that the timer does not fire on every pass of the
    // event loop.
    m_pollTimer->start(std::max(1, (1000 + hz / 2) / hz));
}

void MonitorGroup::collectRowLamps()
{
    for (const ParallelPort::Pin &pin : ParallelPort::pins()) {
        // Ground lamps are never set.
        if (pin.source == ParallelPort::PinSource::Ground)
            continue;
        // The pin table's sources run in the rows' order.
        const Row row = Row(int(pin.source) - int(ParallelPort::PinSource::Data));
        RowLamps &lamps = m_rowLamps[row];
        // Only the pin's address is kept, so the table must outlive the group, and it may give a
        // row no more than the eight pins that RowLamps has room for.
        lamps.lamps[std::size_t(lamps.count++)] = {lamp(pin.number), &pin};
    }
}

void MonitorGroup::connectHandlers()
{
    connect(scrollBar(), &QScrollBar::valueChanged, this, &MonitorGroup::scrollBarMoved);
    // Pins 2 to 9 carry the data bits, with weights 1 to 128 in dataLampClicked().
    for (int pin = 2; pin <= 9; ++pin)
        connect(lamp(pin), &PinLamp::clicked, this, [this, pin] { dataLampClicked(pin); });

    for (int i = 0; i < MonitorControls::FieldCount; ++i) {
        const Field f = Field(i);
        NumberEdit *edit = field(f);
        connect(edit, &NumberEdit::clicked, this, [this, f] { fieldClicked(f); });
        connect(edit, &QLineEdit::textEdited, this, [this, f] { fieldEdited(f); });
        connect(edit, &NumberEdit::pasteRefused, this,
                [this, f](const QString &text) { m_user->showError(window(), refusal(f, text)); });
        // statusDecimalField, dataHexField and dataBinaryField have no exit: they
        // stay frozen until their "<" is pressed.
        if (f != statusDecimalField && f != dataHexField && f != dataBinaryField)
            connect(edit, &NumberEdit::exited, this, [this, f] { fieldExited(f); });
        // Qt emits released() before clicked(). The reset below is queued so that applyClicked()
        // can still compare m_failedExit with its own field first.
        connect(applyButton(f), &QPushButton::clicked, this, [this, f] { applyClicked(f); });
        // A press dragged off the button ends without a click.
        connect(
            applyButton(f), &QPushButton::released, this, [this] { m_failedExit.reset(); },
            Qt::QueuedConnection);
    }
}

void MonitorGroup::showLampHints()
{
    for (const ParallelPort::Pin &pin : ParallelPort::pins())
        lamp(pin.number)->setToolTip(QString::fromLatin1(pin.hint));
}

void MonitorGroup::setWritable(bool writable)
{
    m_writable = writable;
    // The fields stay readable; they only stop taking edits.
    for (NumberEdit *edit : m_controls.fields)
        edit->setReadOnly(!writable);
    for (QPushButton *button : m_controls.buttons)
        button->setEnabled(writable);
    for (PinLamp *pinLamp : m_controls.lamps)
        pinLamp->setEnabled(writable);
    m_controls.scrollBar->setEnabled(writable);
}

void MonitorGroup::setAllRefreshFlags()
{
    // The flags start out false, so a refresh before this call leaves the fields alone. The notice
    // then asks for a full refresh, since a poll would skip the rows whose byte is already in
    // m_shown.
    m_refresh.fill(true);
    m_link.changes().notify();
}

void MonitorGroup::refreshRegisters()
{
    readRegisters(false);
}

void MonitorGroup::poll()
{
    readRegisters(true);
}

void MonitorGroup::readRegisters(bool changedOnly)
{
    showPortBase();
    for (const Row row :
         {MonitorControls::DataRow, MonitorControls::StatusRow, MonitorControls::ControlRow}) {
        const std::uint8_t value = m_link.read(portRegister(row));
        // m_shown starts empty, and an empty optional differs from any byte, so even a 0 is shown
        // the first time.
        if (!changedOnly || m_shown[row] != value)
            showRegister(row, value);
    }
}

void MonitorGroup::showRegister(Row row, std::uint8_t value)
{
    // Recorded even while fields are frozen, so a resumed field is refilled by the notice from
    // resume(), not by a poll that finds the byte unchanged.
    m_shown[row] = value;
    for (int base = 0; base < NumberBaseCount; ++base) {
        const Field f = MonitorControls::fieldAt(NumberBase(base), row);
        // The same text costs nothing: the field ignores it.
        if (m_refresh[f])
            field(f)->setText(RegisterText::text(NumberBase(base), value));
    }
    const RowLamps &lamps = m_rowLamps[row];
    for (int i = 0; i < lamps.count; ++i) {
        const RowLamp &rowLamp = lamps.lamps[std::size_t(i)];
        rowLamp.lamp->setLedOn(ParallelPort::isHigh(*rowLamp.pin, value));
    }
}

void MonitorGroup::showPortBase()
{
    // The rows are the data, status and control registers of the chosen port.
    const int base = m_link.PortBase();
    if (base == m_shownBase)
        return;
    m_shownBase = base;
    // A port base of 888 gives the captions 378, 379 and 37A.
    for (int row = 0; row < MonitorControls::RowCount; ++row)
        m_controls.captions[std::size_t(row)]->setText(QString::number(base + row, 16).toUpper());
}

LcdWiring::Register MonitorGroup::portRegister(Row row)
{
    switch (row) {
    case MonitorControls::StatusRow:
        return LcdWiring::Status;
    case MonitorControls::ControlRow:
        return LcdWiring::Control;
    default:
        return LcdWiring::Data;
    }
}
