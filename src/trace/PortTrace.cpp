/*
 * Connects a VCD or text observer, chosen by file name, to a port, with a TraceFile taking the
 * output. m_port is the sign of an open trace, and open() and close() keep it in step with the
 * observer. Failures of the file and of the final header reach the caller through one handler.
 */
#include "trace/PortTrace.h"

#include "platform/ObservedPortIo.h"
#include "trace/TextTrace.h"
#include "trace/VcdTrace.h"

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
        // Only the path's character is lowered, so the suffix must stay in lower case; "A.VCD"
        // matches. The cast is needed because tolower does not accept negative values other than
        // EOF.
        const char c = path[path.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i])
            return false;
    }
    return true;
}

bool PortTrace::open(const std::string &path, ObservedPortIo &port, const std::string &version,
                     std::string *error, FailureHandler onFailure)
{
    // Comes first so that trouble in ending the previous trace is reported with its own path and
    // handler, and its writer thread has ended before m_onFailure is replaced.
    close();
    m_headerFailed = false;
    m_onFailure = std::move(onFailure);
    m_path = path;
    m_file.setFailureHandler([this](const std::string &reason) { reportOnce(reason); });
    if (!m_file.open(path, error))
        return false;
    // Set only once the file is open, so a failed open leaves isOpen() false.
    m_port = &port;
    if (isVcdPath(path)) {
        m_vcd =
            std::make_unique<VcdTrace>(m_file, port.inner(), currentDate(), "Tavelo " + version);
        m_port->addObserver(m_vcd.get());
    } else {
        m_text = std::make_unique<TextTrace>(m_file);
        m_port->addObserver(m_text.get());
    }
    return true;
}

void PortTrace::close()
{
    if (!m_port)
        return;
    // The observers go first so that no further access follows the closing time, which is passed
    // on while the file is still open.
    m_port->removeObserver(m_vcd.get());
    m_port->removeObserver(m_text.get());
    if (m_vcd)
        m_vcd->finish(m_port->now());
    m_file.close();
    std::string reason;
    if (m_vcd && !m_file.failed() && !m_vcd->completeHeader(m_path, &reason)) {
        m_headerFailed = true;
        reportOnce(reason);
    }
    m_vcd.reset();
    m_text.reset();
    m_port = nullptr;
}

void PortTrace::reportOnce(const std::string &reason)
{
    // The file reports its own failure once; the header's comes after it
    // only when the file had none.
    if (m_onFailure)
        m_onFailure("trace " + m_path + " cut short: " + reason);
}
