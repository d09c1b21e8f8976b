/*
 * Formats port accesses as lines and appends them to the trace file. Writes pass through the latch
 * watcher, which may add a meaning; reads are compared with the last value seen at their address.
 */
#include "trace/TextTrace.h"

#include "hd44780/InstructionDecoder.h"
#include "trace/TraceFile.h"

#include <cstdio>

TextTrace::TextTrace(TraceFile &file)
    : m_file(file)
{
    // No byte equals -1, so the first read of an address is recorded even when it returns 0.
    m_lastRead.fill(-1);
}

std::string TextTrace::formatLine(std::uint64_t micros, char kind, std::uint16_t address,
                                  std::uint8_t value, const std::string &meaning)
{
    // Room for the longest line: 20 digits of time and 10 more characters, plus the terminator,
    // make 31.
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%7llu %c %04X %02X",
                                static_cast<unsigned long long>(micros), kind, address, value);
    std::string text(line, std::size_t(n));
    if (!meaning.empty())
        text += "  " + meaning;
    text += '\n';
    return text;
}

std::string TextTrace::describeLatch(const LatchWatcher::Latch &latch)
{
    if (latch.isData)
        return InstructionDecoder::describeData(latch.value);
    // An exact fit: 15 characters, the trailing space included, and the terminator.
    char code[16];
    std::snprintf(code, sizeof code, "instruction %02X ", latch.value);
    return code + InstructionDecoder::describeInstruction(latch.value);
}

void TextTrace::portAccessed(const PortAccess &access)
{
    if (access.kind == PortAccess::Write) {
        // Every write goes to the watcher, also one that latches nothing, because a later latch
        // depends on the line states it leaves.
        const auto latch = m_latches.written(access.address, access.value);
        m_file.append(formatLine(access.micros, 'W', access.address, access.value,
                                 latch ? describeLatch(*latch) : ""));
        return;
    }
    std::int16_t &last = m_lastRead[access.address];
    if (last != access.value) {
        last = access.value;
        m_file.append(formatLine(access.micros, 'R', access.address, access.value));
    }
}
