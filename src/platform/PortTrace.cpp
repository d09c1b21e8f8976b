/*
 * Sets up a recording by putting a tracing port between the caller and the inner port, both kinds
 * writing to the one m_file. open makes either the VCD tracer or the text tracer, never both, and
 * io() returns whichever exists. close ends the recording and is also run by open and the
 * destructor.
 */
#include "platform/PortTrace.h"

#include "platform/TracingPortIo.h"
#include "platform/VcdTracingPortIo.h"

#include <cctype>
#include <ctime>

namespace {

std::string currentDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return std::string(text, n);
}

} // namespace

PortTrace::PortTrace() = default;

PortTrace::~PortTrace()
{
    close();
}

bool PortTrace::isVcdPath(const std::string &path)
{
    static const std::string suffix = ".vcd";
    if (path.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // Compares the end of the path without regard to case, so "run.VCD" counts too; suffix
        // itself must stay lower-case.
        const char c = path[path.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i])
            return false;
    }
    return true;
}

bool PortTrace::open(const std::string &path, PortIo &inner, MicrosClock clock,
                     const std::string &version, std::string *error)
{
    // Ends an earlier recording first, so if the new file fails to open, io() is null.
    close();
    if (!m_file.open(path, error))
        return false;
    m_clock = std::move(clock);
    if (isVcdPath(path))
        m_vcd = std::make_unique<VcdTracingPortIo>(inner, m_file, m_clock, currentDate(),
                                                   "Tavelo " + version);
    else
        m_text = std::make_unique<TracingPortIo>(inner, m_file, m_clock);
    return true;
}

PortIo *PortTrace::io() const
{
    if (m_vcd)
        return m_vcd.get();
    return m_text.get();
}

void PortTrace::close()
{
    // The order matters: the VCD tracer finishes while the file is still open, and both tracers
    // are gone before the file they were given is closed.
    if (m_vcd)
        m_vcd->finish();
    m_vcd.reset();
    m_text.reset();
    m_file.close();
}
