#include "timeline/LatchDecoder.h"

#include "hd44780/Instruction.h"
#include "platform/ParallelPort.h"
#include "sim/Hd44780.h"
#include "timeline/BusRecorder.h"

LatchDecoder::LatchDecoder(std::uint16_t base, int oscillatorKhz)
    : m_base(base)
    , m_oscillatorKhz(oscillatorKhz)
{}

void LatchDecoder::feed(const BusEvent &event)
{
    const auto reg = ParallelPort::registerAt(m_base, event.address);
    if (event.read || !reg || *reg == ParallelPort::Status)
        return;
    const Change now{++m_writes, event.micros};
    if (*reg == ParallelPort::Data)
        writeData(event.value, now);
    else
        writeControl(event.value, now);
}

void LatchDecoder::writeData(std::uint8_t value, const Change &now)
{
    if (value == m_data && m_dataChange)
        return;
    m_data = value;
    m_dataChange = now;
    if (m_dataHoldOpen && !m_latches.empty()) {
        m_dataHoldOpen = false;
        check(m_latches.back(), m_dropped + m_latches.size() - 1, TimingCheck::DataHold, m_lastFall,
              now);
    }
}

void LatchDecoder::writeControl(std::uint8_t value, const Change &now)
{
    // Before the first write seen, the lines are unknown: RS counts as
    // steady, and E as low (where the detector starts).
    const bool selectMoved =
        m_controlKnown && LcdWiring::selectPin(m_control) != LcdWiring::selectPin(value);
    m_controlKnown = true;
    m_control = value;
    if (selectMoved) {
        m_selectChange = now;
        if (m_addressHoldOpen && !m_latches.empty()) {
            m_addressHoldOpen = false;
            check(m_latches.back(), m_dropped + m_latches.size() - 1, TimingCheck::AddressHold,
                  m_lastFall, now);
        }
    }
    const bool wasHigh = m_enable.enableHigh();
    if (const auto latched = m_enable.update(m_data, value)) {
        latch(latched->isData, latched->value, now);
    } else if (!wasHigh && m_enable.enableHigh()) {
        m_previousRise = m_rise;
        m_rise = now;
    }
}

void LatchDecoder::latch(bool isData, std::uint8_t value, const Change &now)
{
    DecodedLatch decoded;
    decoded.riseUs = m_rise->micros;
    decoded.fallUs = now.micros;
    decoded.isData = isData;
    decoded.value = value;
    if (m_fourBit) {
        decoded.nibble = value >> 4;
        decoded.part = m_highNibble ? LatchPart::LowHalf : LatchPart::HighHalf;
        decoded.value = m_highNibble ? std::uint8_t(*m_highNibble | decoded.nibble)
                                     : std::uint8_t(value & 0xF0);
    }
    const std::uint64_t number = m_dropped + m_latches.size();
    check(decoded, number, TimingCheck::EnablePulse, m_rise, now);
    if (m_previousRise)
        check(decoded, number, TimingCheck::EnableCycle, m_previousRise, *m_rise);
    // RS that moved while E was high was not steady before the rise either.
    if (m_selectChange && m_selectChange->event > m_rise->event &&
        m_selectChange->event < now.event)
        check(decoded, number, TimingCheck::AddressSetup, now, now);
    else
        check(decoded, number, TimingCheck::AddressSetup, m_selectChange, *m_rise);
    check(decoded, number, TimingCheck::DataSetup, m_dataChange, now);
    // An RS change in the falling write itself breaks the hold at once.
    if (m_selectChange && m_selectChange->event == now.event)
        check(decoded, number, TimingCheck::AddressHold, now, now);
    checkExecution(decoded, number);
    m_latches.push_back(decoded);
    m_lastFall = now;
    m_dataHoldOpen = true;
    m_addressHoldOpen = !(m_selectChange && m_selectChange->event == now.event);
}

void LatchDecoder::check(DecodedLatch &latch, std::uint64_t number, TimingCheck::Kind kind,
                         const std::optional<Change> &from, const Change &to)
{
    // Nothing known before the recording began, or before the clock was
    // restarted: nothing to hold against.
    if (!from || to.micros < from->micros)
        return;
    const std::uint64_t measured =
        TimingCheck::stretchNs(from->micros, to.micros, from->event == to.event);
    const std::uint64_t limit = TimingCheck::limitNs(kind);
    if (measured >= limit)
        return;
    latch.failed |= std::uint8_t(1u << kind);
    m_violations.push_back({number, kind, measured, limit});
}

void LatchDecoder::checkExecution(DecodedLatch &latch, std::uint64_t number)
{
    const std::uint64_t nowNs = latch.fallUs * 1000;
    // A clock that went back was restarted: the controller counts as idle.
    if (nowNs < m_lastLatchNs)
        m_busyUntilNs = 0;
    m_lastLatchNs = nowNs;
    if (nowNs < m_busyUntilNs) {
        latch.executed = false;
        latch.busyNs = m_busyUntilNs - nowNs;
        latch.failed |= std::uint8_t(1u << TimingCheck::Execution);
        m_violations.push_back({number, TimingCheck::Execution, nowNs - m_lastExecutedNs,
                                m_busyUntilNs - m_lastExecutedNs});
    } else if (latch.part == LatchPart::HighHalf) {
        // Half a byte: taken, and nothing to execute yet.
        m_highNibble = latch.value;
    } else {
        m_highNibble.reset();
        latch.busyNs = Hd44780::executionTimeNs(latch.isData, latch.value, m_oscillatorKhz);
        m_busyUntilNs = nowNs + latch.busyNs;
        m_lastExecutedNs = nowNs;
        if (!latch.isData && Instruction::kindOf(latch.value) == Instruction::Kind::FunctionSet)
            m_fourBit = !(latch.value & Instruction::EightBitDataBit);
    }
}

void LatchDecoder::dropBefore(std::uint64_t micros)
{
    while (!m_latches.empty() && m_latches.front().fallUs < micros) {
        m_latches.pop_front();
        ++m_dropped;
    }
    while (!m_violations.empty() && m_violations.front().latch < m_dropped)
        m_violations.pop_front();
}
