#include "platform/TracingPortIo.h"

#include "platform/TraceFile.h"

#include <cstdio>

TracingPortIo::TracingPortIo(PortIo &inner, TraceFile &file, Clock clock)
    : m_inner(inner)
    , m_file(file)
    , m_clock(std::move(clock)) {
    m_lastRead.fill(-1);
}

std::string TracingPortIo::formatLine(std::uint64_t micros, char kind, std::uint16_t address,
                                      std::uint8_t value) {
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%7llu %c %04X %02X\n",
                                static_cast<unsigned long long>(micros), kind, address, value);
    return std::string(line, std::size_t(n));
}

void TracingPortIo::write(std::uint16_t address, std::uint8_t value) {
    m_inner.write(address, value);
    m_file.append(formatLine(m_clock(), 'W', address, value));
}

std::uint8_t TracingPortIo::read(std::uint16_t address) {
    const std::uint8_t value = m_inner.read(address);
    if (m_lastRead[address] != value) {
        m_lastRead[address] = value;
        m_file.append(formatLine(m_clock(), 'R', address, value));
    }
    return value;
}
