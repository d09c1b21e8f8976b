/*
 * Turns observed port accesses into trace text. The constructor seeds m_writer with the registers'
 * present values, and portAccessed then compares later accesses with them through change and hands
 * any resulting lines to m_file. finish ends the text, and completeHeader works on the closed file
 * by its path, not through m_file.
 */
#include "trace/VcdTrace.h"

#include "platform/PortIo.h"
#include "trace/TraceFile.h"

VcdTrace::VcdTrace(TraceFile &file, PortIo &port, const std::string &date,
                   const std::string &version)
    : m_file(file)
{
    VcdWriter::Snapshot initial;
    for (std::size_t i = 0; i < initial.size(); ++i) {
        const std::uint16_t base = ParallelPort::Bases[i];
        initial[i].data = port.read(base + ParallelPort::Data);
        initial[i].status = port.read(base + ParallelPort::Status);
        initial[i].control = port.read(base + ParallelPort::Control);
    }
    m_writer.begin(date, version, initial);
}

void VcdTrace::portAccessed(const PortAccess &access)
{
    const auto where = ParallelPort::locate(access.address);
    if (!where || (access.kind == PortAccess::Write && where->reg == ParallelPort::Status))
        return;
    const std::string lines = m_writer.change(access.micros, where->port, where->reg, access.value);
    if (!lines.empty())
        m_file.append(lines);
}

void VcdTrace::finish(std::uint64_t micros)
{
    m_file.append(m_writer.finish(micros));
}

bool VcdTrace::completeHeader(const std::string &path, std::string *error)
{
    if (!m_writer.headerOutdated())
        return true;
    // headerSize() is the length of the header first written, while header() is built anew from
    // the ports used by now, so the two lengths may differ.
    return TraceFile::replaceHead(path, m_writer.headerSize(), m_writer.header(), error);
}
