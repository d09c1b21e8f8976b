/*
 * Forwards port accesses to m_inner and passes the register values to VcdWriter, whose text goes
 * to the trace file. The constructor writes the header before anything else, since later changes
 * are told relative to its snapshot. Both write() and read() go through record(), so a read that
 * finds a new value is recorded like a write.
 */
#include "platform/VcdTracingPortIo.h"

#include "platform/TraceFile.h"

VcdTracingPortIo::VcdTracingPortIo(PortIo &inner, TraceFile &file, MicrosClock clock,
                                   const std::string &date, const std::string &version)
    : m_inner(inner)
    , m_file(file)
    , m_clock(std::move(clock))
{
    VcdWriter::Snapshot initial;
    for (std::size_t i = 0; i < initial.size(); ++i) {
        const std::uint16_t base = ParallelPort::Bases[i];
        initial[i].data = m_inner.read(base + ParallelPort::Data);
        initial[i].status = m_inner.read(base + ParallelPort::Status);
        initial[i].control = m_inner.read(base + ParallelPort::Control);
    }
    m_file.append(m_writer.start(date, version, initial));
}

void VcdTracingPortIo::record(std::uint16_t address, std::uint8_t value, bool isWrite)
{
    const auto where = ParallelPort::locate(address);
    // Addresses outside the ports have no variable in the dump, so they are forwarded but not
    // recorded.
    if (!where || (isWrite && where->reg == ParallelPort::Status))
        return;
    // Empty when the register already held the value, as with repeated polling.
    const std::string lines = m_writer.change(m_clock(), where->port, where->reg, value);
    if (!lines.empty())
        m_file.append(lines);
}

void VcdTracingPortIo::write(std::uint16_t address, std::uint8_t value)
{
    m_inner.write(address, value);
    record(address, value, true);
}

std::uint8_t VcdTracingPortIo::read(std::uint16_t address)
{
    const std::uint8_t value = m_inner.read(address);
    record(address, value, false);
    return value;
}

void VcdTracingPortIo::finish()
{
    m_file.append(m_writer.finish(m_clock()));
}
