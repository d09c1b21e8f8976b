/*
 * Passes each port access on to m_inner and logs it as a line of text in m_file. Every write is
 * logged, with the decoded meaning when m_latches reports a latched byte. A read is logged only
 * when its value differs from the one held for that address, so polling does not fill the file.
 */
#include "platform/TracingPortIo.h"

#include "platform/TraceFile.h"
#include "sim/InstructionDecoder.h"

#include <cstdio>

TracingPortIo::TracingPortIo(PortIo &inner, TraceFile &file, MicrosClock clock)
    : m_inner(inner)
    , m_file(file)
    , m_clock(std::move(clock))
{
    m_lastRead.fill(-1);
}

std::string TracingPortIo::formatLine(std::uint64_t micros, char kind, std::uint16_t address,
                                      std::uint8_t value, const std::string &meaning)
{
    char line[48];
    // Micros 1234, kind W, address 0x378 and value 0x0F give "   1234 W 0378 0F". Even a 20-digit
    // time makes only 30 characters.
    const int n = std::snprintf(line, sizeof line, "%7llu %c %04X %02X",
                                static_cast<unsigned long long>(micros), kind, address, value);
    std::string text(line, std::size_t(n));
    if (!meaning.empty())
        text += "  " + meaning;
    text += '\n';
    return text;
}

std::string TracingPortIo::describeLatch(const LatchWatcher::Latch &latch)
{
    if (latch.isData)
        return InstructionDecoder::describeData(latch.value);
    char code[16];
    std::snprintf(code, sizeof code, "instruction %02X ", latch.value);
    return code + InstructionDecoder::describeInstruction(latch.value);
}

void TracingPortIo::write(std::uint16_t address, std::uint8_t value)
{
    // The inner port goes first, so the time logged is taken after the access.
    m_inner.write(address, value);
    const auto latch = m_latches.written(address, value);
    m_file.append(formatLine(m_clock(), 'W', address, value, latch ? describeLatch(*latch) : ""));
}

std::uint8_t TracingPortIo::read(std::uint16_t address)
{
    const std::uint8_t value = m_inner.read(address);
    if (m_lastRead[address] != value) {
        m_lastRead[address] = value;
        m_file.append(formatLine(m_clock(), 'R', address, value));
    }
    return value;
}
