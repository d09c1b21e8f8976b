#include "platform/DirectPortIo.h"

#include "platform/ParallelPort.h"

#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define TAVELO_HAVE_IOPERM 1
#endif

namespace {

constexpr unsigned long RangeLength = 3;

std::string portsText()
{
    return "I/O ports " + ParallelPort::basesText();
}

} // namespace

std::string DirectPortIo::refusal(int error)
{
    std::string text = portsText() + ": " + std::strerror(error);
    if (error == EPERM || error == EACCES)
        text += " (direct port access needs root or the CAP_SYS_RAWIO capability)";
    else if (error == ENOSYS || error == EINVAL)
        // Kernels built without ioperm, and many virtual machines.
        text += " (direct I/O is not available on this machine; use ppdev or the simulated port)";
    return text;
}

DirectPortIo::~DirectPortIo()
{
#ifdef TAVELO_HAVE_IOPERM
    if (m_open) {
        for (std::uint16_t base : ParallelPort::Bases)
            ioperm(base, RangeLength, 0);
    }
#endif
}

bool DirectPortIo::open(std::string *error)
{
#ifdef TAVELO_HAVE_IOPERM
    for (std::uint16_t base : ParallelPort::Bases) {
        if (ioperm(base, RangeLength, 1) != 0) {
            const int reason = errno;
            for (std::uint16_t opened : ParallelPort::Bases) {
                if (opened == base)
                    break;
                ioperm(opened, RangeLength, 0);
            }
            *error = refusal(reason);
            return false;
        }
    }
    m_open = true;
    return true;
#else
    *error = portsText() + ": direct port access is not supported on this architecture";
    return false;
#endif
}

void DirectPortIo::write(std::uint16_t address, std::uint8_t value)
{
#ifdef TAVELO_HAVE_IOPERM
    if (m_open && ParallelPort::locate(address))
        outb(value, address);
#else
    (void)address;
    (void)value;
#endif
}

std::uint8_t DirectPortIo::read(std::uint16_t address)
{
#ifdef TAVELO_HAVE_IOPERM
    if (m_open && ParallelPort::locate(address))
        return inb(address);
#else
    (void)address;
#endif
    return 0xFF;
}

bool dataRegisterAnswers(PortIo &io, std::uint16_t base)
{
    const std::uint8_t saved = io.read(base);
    bool answers = true;
    for (std::uint8_t pattern : {std::uint8_t(0xAA), std::uint8_t(0x55)}) {
        io.write(base, pattern);
        if (io.read(base) != pattern) {
            answers = false;
            break;
        }
    }
    io.write(base, saved);
    return answers;
}
