// The hand-editing handlers of the port monitor group.
#include "ui/monitor/MonitorGroup.h"

#include "lcd/LcdLink.h"
#include "ui/monitor/NumberEdit.h"
#include "ui/monitor/NumberText.h"
#include "ui/monitor/PinLamp.h"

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
    // Typing replaces the whole number.
    field(f)->selectAll();
}

void MonitorGroup::resume(Field f)
{
    m_refresh[f] = true;
    field(f)->setColor(m_btnFace);
    // Filled again at the next turn even when no write follows (a failed
    // conversion writes nothing).
    m_link.changes().notify();
}

bool MonitorGroup::writeDecimal(Row row)
{
    const QString text = field(MonitorControls::fieldAt(NumberBase::Dec, row))->text();
    const std::optional<qint32> number = NumberText::strictDecimal(text);
    if (!number) {
        m_reportError(NumberText::conversionError(text));
        return false;
    }
    // A field left while something runs keeps its edit off the port.
    if (!m_writable)
        return true;
    PortRegister &reg = portRegister(row);
    reg.PortData = std::uint8_t(quint32(*number) & 0xFF);
    reg.Write();
    return true;
}

void MonitorGroup::exitDecimal(Field f)
{
    resume(f);
    if (writeDecimal(MonitorControls::rowOf(f)))
        return;
    // The focus leaves before the button sees the press that moved it.
    const bool pressingOwnButton = QApplication::focusWidget() == applyButton(f) &&
                                   (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (pressingOwnButton)
        m_failedExit = f;
}

void MonitorGroup::applyClicked(Field f, void (MonitorGroup::*apply)())
{
    if (std::exchange(m_failedExit, std::nullopt) == f)
        return;
    (this->*apply)();
}

void MonitorGroup::applyOwnText(Field f, bool resumeDecimal)
{
    const QString text = field(f)->text();
    resume(f);
    const qint32 number = NumberText::lenientNumber(text, radixOf(MonitorControls::baseOf(f)));
    const Row row = MonitorControls::rowOf(f);
    const Field decimal = MonitorControls::fieldAt(NumberBase::Dec, row);
    // The decimal field shows the whole number until the next refresh.
    field(decimal)->setText(QString::number(number));
    if (resumeDecimal)
        resume(decimal);
    writeDecimal(row);
}

void MonitorGroup::ScrollBar1Change(int position)
{
    m_link.DataPort.PortData = std::uint8_t(position);
    m_link.DataPort.Write();
}

void MonitorGroup::AMAdvLedClick(int pin)
{
    const int weight = 1 << (pin - 2);
    m_link.DataPort.Read();
    const int value = m_link.DataPort.PortData;
    // The lamp decides between adding and subtracting, not the bit: a lamp
    // that lags behind the register carries into the next bit.
    PinLamp *clicked = lamp(pin);
    const bool wasOn = clicked->isLedOn();
    clicked->setLedOn(!wasOn);
    m_link.DataPort.PortData = std::uint8_t((wasOn ? value - weight : value + weight) & 0xFF);
    m_link.DataPort.Write();
}

void MonitorGroup::fieldClick(Field f)
{
    freeze(f);
}

void MonitorGroup::dec378Exit()
{
    exitDecimal(dec378);
}

void MonitorGroup::dec37aExit()
{
    exitDecimal(dec37a);
}

void MonitorGroup::hex379Exit()
{
    applyOwnText(hex379);
}

void MonitorGroup::b379Exit()
{
    applyOwnText(b379);
}

void MonitorGroup::hex37aExit()
{
    applyOwnText(hex37a);
}

void MonitorGroup::b37aExit()
{
    applyOwnText(b37a);
}

void MonitorGroup::Button3Click()
{
    resume(dec378);
    writeDecimal(MonitorControls::DataRow);
}

void MonitorGroup::Button6Click()
{
    applyOwnText(hex378);
}

void MonitorGroup::Button10Click()
{
    applyOwnText(b378);
}

void MonitorGroup::Button4Click()
{
    resume(dec379);
    writeDecimal(MonitorControls::StatusRow);
}

void MonitorGroup::Button8Click()
{
    applyOwnText(hex379, true);
}

void MonitorGroup::Button11Click()
{
    applyOwnText(b379, true);
}

void MonitorGroup::Button1Click()
{
    writeDecimal(MonitorControls::ControlRow);
}

void MonitorGroup::Button9Click()
{
    applyOwnText(hex37a);
}

void MonitorGroup::Button12Click()
{
    applyOwnText(b37a);
}
