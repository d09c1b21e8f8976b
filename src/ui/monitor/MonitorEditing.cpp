// The hand-editing handlers of the port monitor group.
#include "ui/monitor/MonitorGroup.h"

#include "lcd/LcdLink.h"
#include "ui/monitor/RegisterText.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/PinLamp.h"
#include "ui/widgets/UserInteraction.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

namespace {

constexpr QColor Fuchsia{0xff, 0x00, 0xff};

} // namespace

void MonitorGroup::freeze(Field f)
{
    m_refresh[f] = false;
    field(f)->setColor(Fuchsia);
}

void MonitorGroup::resume(Field f)
{
    m_refresh[f] = true;
    field(f)->setColor(m_idleFieldColor);
    // Filled again at the next turn even when no write follows (a refused
    // text writes nothing).
    m_link.changes().notify();
}

QString MonitorGroup::refusal(Field f, const QString &text) const
{
    return field(f)->rangeRefusal(MonitorControls::registerTitle(MonitorControls::rowOf(f)),
                                  tr("a byte"), text);
}

bool MonitorGroup::writeField(Field f)
{
    const std::optional<qint32> number = field(f)->numberInRange();
    if (!number) {
        m_user->showError(window(), refusal(f, field(f)->text()));
        return false;
    }
    // A field left while something runs keeps its edit off the port.
    if (!m_writable)
        return true;
    const Row row = MonitorControls::rowOf(f);
    const auto value = std::uint8_t(*number);
    m_link.write(portRegister(row), value);
    // The whole row shows what went to the register, and follows it again.
    for (int base = 0; base < NumberBaseCount; ++base) {
        const Field g = MonitorControls::fieldAt(NumberBase(base), row);
        resume(g);
        field(g)->setText(RegisterText::text(NumberBase(base), value));
    }
    return true;
}

void MonitorGroup::fieldExited(Field f)
{
    resume(f);
    if (writeField(f))
        return;
    // The focus leaves before the button sees the press that moved it.
    const bool pressingOwnButton = QApplication::focusWidget() == applyButton(f) &&
                                   (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (pressingOwnButton)
        m_failedExit = f;
}

void MonitorGroup::applyClicked(Field f)
{
    // The press on this very button made the field's exit fail: the user did
    // one thing, and has been told once.
    if (std::exchange(m_failedExit, std::nullopt) == f)
        return;
    resume(f);
    writeField(f);
}

void MonitorGroup::scrollBarMoved(int position)
{
    m_link.write(LcdWiring::Data, std::uint8_t(position));
}

void MonitorGroup::dataLampClicked(int pin)
{
    const int weight = 1 << (pin - 2);
    const int value = m_link.read(LcdWiring::Data);
    // The lamp decides between adding and subtracting, not the bit: a lamp
    // that lags behind the register carries into the next bit.
    PinLamp *clicked = lamp(pin);
    const bool wasOn = clicked->isLedOn();
    clicked->setLedOn(!wasOn);
    m_link.write(LcdWiring::Data, std::uint8_t((wasOn ? value - weight : value + weight) & 0xFF));
}

void MonitorGroup::fieldClicked(Field f)
{
    freeze(f);
    // Typing replaces the whole number.
    field(f)->selectAll();
}

void MonitorGroup::fieldEdited(Field f)
{
    // Typing into a field reached with the keyboard holds it as a click
    // would, so that the refresh does not take the typed text away.
    if (m_refresh[f])
        freeze(f);
}
