/*
 * Plays a parallel port's register writes onto GPIO lines at a pace the LCD can follow. write()
 * keeps the register, levelsFor() turns both registers into one mask, drive() decides whether E
 * needs a step of its own, and step() waits, sets the lines and notes when they changed. Bit i of
 * a mask belongs to entry i of m_offsets. request() comes before the first write, and a failed set
 * stops the output until portChosen().
 */
#include "platform/GpioPortIo.h"

#include "platform/ParallelPort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// Long enough ago that no margin is owed to it.
constexpr std::int64_t LongAgo = std::numeric_limits<std::int64_t>::min() / 2;

} // namespace

GpioPortIo::GpioPortIo(std::unique_ptr<GpioChip> chip, std::string path, const GpioLines &lines,
                       const GpioCalls &calls)
    : m_chip(std::move(chip))
    , m_path(std::move(path))
    , m_lines(lines)
    , m_calls(calls)
    , m_control(LcdWiring::SelectBit) // RS low, as the lines start
    , m_enableRose(LongAgo)
    , m_enableFell(LongAgo)
    , m_othersChanged(LongAgo)
{
    // With the default lines rs gets bit 0, e bit 1 and d4 to d7 bits 2 to 5. R/W takes a place in
    // the request but no mask, so levelsFor() can't raise it; a data pin without a line keeps mask
    // 0 and its register bit is dropped.
    for (const GpioLines::Pin &pin : lines.pins()) {
        const std::uint32_t bit = std::uint32_t(1) << m_offsets.size();
        if (pin.name == "rs")
            m_selectMask = bit;
        else if (pin.name == "e")
            m_enableMask = bit;
        else if (pin.name[0] == 'd')
            m_dataMask[pin.name[1] - '0'] = bit;
        m_offsets.push_back(unsigned(pin.line));
    }
    m_buffer.resize(m_offsets.size());
}

GpioPortIo::~GpioPortIo()
{
    m_chip->release();
}

bool GpioPortIo::request()
{
    const std::vector<int> low(m_offsets.size(), 0);
    if (!m_chip->requestOutputs(m_offsets, Consumer, low))
        return false;
    // The request has just set every line low, so the first write can be compared with known
    // levels.
    m_levels = 0;
    return true;
}

std::string GpioPortIo::description() const
{
    const std::string label = m_chip->label();
    return m_path + (label.empty() ? "" : " (" + label + ")") + ", " + gpioLinesText(m_lines);
}

std::uint32_t GpioPortIo::levelsFor(std::uint8_t data, std::uint8_t control) const
{
    std::uint32_t levels = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (data & (1u << bit))
            levels |= m_dataMask[bit];
    }
    if (LcdWiring::enablePin(control))
        levels |= m_enableMask;
    if (LcdWiring::selectPin(control))
        levels |= m_selectMask;
    return levels;
}

void GpioPortIo::write(std::uint16_t address, std::uint8_t value)
{
    const auto at = ParallelPort::locate(address);
    if (!at || at->reg == ParallelPort::Status)
        return;
    (at->reg == ParallelPort::Data ? m_data : m_control) = value;
    drive(levelsFor(m_data, m_control));
}

std::uint8_t GpioPortIo::read(std::uint16_t address)
{
    return ParallelPort::heldRegister(address, m_data, m_control);
}

void GpioPortIo::portChosen()
{
    if (!m_failed)
        return;
    m_failed = false;
    // Unknown levels make drive() set all lines from the held registers, even if those have not
    // changed.
    m_levels = -1;
    drive(levelsFor(m_data, m_control));
}

void GpioPortIo::drive(std::uint32_t levels)
{
    // m_levels is 64 bits wide, so -1 equals no 32-bit mask and unknown lines are not skipped
    // here.
    if (m_failed || m_levels == levels)
        return;
    if (m_levels < 0) {
        // Nothing known of the lines: all at once, E low first.
        step(levels & ~m_enableMask);
        if (levels & m_enableMask)
            step(levels);
        return;
    }
    const auto now = std::uint32_t(m_levels);
    const std::uint32_t others = (now ^ levels) & ~m_enableMask;
    if (((now ^ levels) & m_enableMask) && others) {
        // E rises after RS and data are set up, and falls before they change.
        step((levels & m_enableMask) ? (levels & ~m_enableMask) : (now & ~m_enableMask));
        if (m_failed)
            return;
    }
    step(levels);
}

void GpioPortIo::step(std::uint32_t levels)
{
    const std::uint32_t before = m_levels < 0 ? 0 : std::uint32_t(m_levels);
    const std::uint32_t changed = m_levels < 0 ? ~std::uint32_t(0) : before ^ levels;
    const bool enableHigh = levels & m_enableMask;
    std::int64_t ready = LongAgo;
    if (changed & m_enableMask) {
        // If E rose at 1000 ns, it falls at 1450 at the earliest and rises again at 2000 at the
        // earliest, later if RS or data changed less than SetupNs before. RS or data changing
        // while E stays high waits for nothing here; the set-up time is then owed before the fall.
        ready = enableHigh ? std::max(m_othersChanged + SetupNs, m_enableRose + EnableCycleNs)
                           : std::max(m_othersChanged + SetupNs, m_enableRose + EnableHighNs);
    } else if (!enableHigh) {
        ready = m_enableFell + HoldNs;
    }
    if (m_calls.nowNs() < ready)
        m_calls.waitUntilNs(ready);

    for (std::size_t i = 0; i < m_buffer.size(); ++i)
        m_buffer[i] = int((levels >> i) & 1u);
    if (!m_chip->setLevels(m_buffer)) {
        // Taken at once, since building the message could overwrite errno.
        const int error = errno;
        m_failed = true;
        m_levels = -1;
        if (m_report)
            m_report(m_path + ": the GPIO lines cannot be set: " + std::strerror(error));
        return;
    }
    // Read after the call returns, so the next wait counts from a moment when the lines have
    // already changed; an earlier reading would shorten the pulse.
    const std::int64_t at = m_calls.nowNs();
    if (changed & m_enableMask)
        (enableHigh ? m_enableRose : m_enableFell) = at;
    if (changed & ~m_enableMask)
        m_othersChanged = at;
    m_levels = levels;
}
