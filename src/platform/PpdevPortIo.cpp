/*
 * Drives the parallel ports through ppdev file descriptors. open lists the ports, claims each one
 * it can and keeps them in m_ports; read and write then use portFor to turn an I/O address into a
 * claimed port and a register, and issue the matching ioctl. m_ports owns the descriptors until
 * closeAll releases them, which happens on destruction and at the start of every open. Each entry
 * also remembers the data direction, which control reads report back.
 */
#include "platform/PpdevPortIo.h"

#include "platform/ParallelPort.h"
#include "platform/ParportList.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Gives one line such as "/dev/parport0: Permission denied (add your user to the group lp)"; the
// brackets are left out when hint has nothing to add.
std::string failure(const std::string &device, int error, bool claiming)
{
    std::string text = device + ": " + std::strerror(error);
    const std::string extra = PpdevPortIo::hint(error, claiming);
    if (!extra.empty())
        text += " (" + extra + ")";
    return text;
}

// Opens and claims one device; returns the descriptor, or -1 with errno set
// and claiming telling whether the open or the claim failed.
int claim(const std::string &device, bool *claiming)
{
    *claiming = false;
    // O_CLOEXEC keeps the descriptor from being inherited by programs that this one starts, which
    // would hold the device open.
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    *claiming = true;
    // Exclusive, so that no other driver (lp) or program drives the same
    // pins while the LCD is ours, and so that a busy port fails at once
    // instead of blocking in the claim.
    if (::ioctl(fd, PPEXCL) != 0 || ::ioctl(fd, PPCLAIM) != 0) {
        // close may overwrite errno, and open reports the errno of the failed claim, so it is
        // saved across the call.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

PpdevPortIo::~PpdevPortIo()
{
    closeAll();
}

std::string PpdevPortIo::hint(int error, bool claiming)
{
    if (error == EACCES || error == EPERM)
        return "add your user to the group lp";
    // ENXIO gets different advice in each stage: while claiming it points to another holder of the
    // port, while opening to a module that is not loaded. This is why claiming is passed along.
    if (claiming && (error == ENXIO || error == EBUSY))
        return "another driver or program holds the port; unload lp with rmmod lp";
    if (!claiming && (error == ENOENT || error == ENODEV || error == ENXIO))
        return "load the ppdev module: modprobe ppdev";
    return {};
}

void PpdevPortIo::closeAll()
{
    // The claim is released while the descriptor is still open, as the ioctl needs it.
    for (const Port &port : m_ports) {
        ::ioctl(port.fd, PPRELEASE);
        ::close(port.fd);
    }
    m_ports.clear();
}

bool PpdevPortIo::open(const Paths &paths, std::string *error, std::vector<std::string> *notes)
{
    closeAll();
    const std::vector<ParportEntry> entries = listParports(paths.procRoot);
    if (entries.empty()) {
        *error = paths.procRoot + ": no parallel port listed (load the parport_pc module: "
                                  "modprobe parport_pc)";
        return false;
    }
    std::string firstFailure;
    for (const ParportEntry &entry : entries) {
        // The device name comes from the number alone, never from the
        // directory's own name.
        const std::string device = paths.devicePrefix + std::to_string(entry.number);
        bool claiming = false;
        const int fd = claim(device, &claiming);
        if (fd < 0) {
            // errno must be read straight after claim, before another call can change it; passing
            // it by value keeps it for failure.
            const std::string why = failure(device, errno, claiming);
            if (firstFailure.empty())
                firstFailure = why;
            if (notes)
                notes->push_back(why);
            continue;
        }
        // A port is entered as not reversed, so the first control write with bit 5 set is the one
        // that switches its direction.
        m_ports.push_back({entry.base, fd, device, false});
    }
    if (m_ports.empty()) {
        *error = firstFailure;
        // With no port claimed, error carries the first failure, and the notes are dropped so that
        // the same reason is not told twice.
        if (notes)
            notes->clear();
        return false;
    }
    return true;
}

std::string PpdevPortIo::description() const
{
    std::string text;
    for (const Port &port : m_ports) {
        if (!text.empty())
            text += ", ";
        text += port.device + " at " + ParallelPort::hexAddress(port.base);
    }
    return text;
}

// Sets reg only when a port matches. The pointer leads into m_ports, so it must not be kept across
// open or closeAll.
PpdevPortIo::Port *PpdevPortIo::portFor(std::uint16_t address, ParallelPort::Register *reg)
{
    for (Port &port : m_ports) {
        if (const auto found = ParallelPort::registerAt(port.base, address)) {
            *reg = *found;
            return &port;
        }
    }
    return nullptr;
}

void PpdevPortIo::write(std::uint16_t address, std::uint8_t value)
{
    ParallelPort::Register reg = ParallelPort::Data;
    Port *port = portFor(address, &reg);
    if (!port)
        return;
    if (reg == ParallelPort::Data) {
        unsigned char byte = value;
        ::ioctl(port->fd, PPWDATA, &byte);
    } else if (reg == ParallelPort::Control) {
        const bool reverse = (value & ParallelPort::DirectionBit) != 0;
        // The direction is a separate ioctl, sent only on a change and before the control lines
        // are set. reverse follows only when the ioctl succeeds, so after a failure the next
        // control write tries again. Writing 0x2C turns the port to input and then sends 0x0C to
        // the lines.
        if (reverse != port->reverse) {
            int direction = reverse ? 1 : 0;
            if (::ioctl(port->fd, PPDATADIR, &direction) == 0)
                port->reverse = reverse;
        }
        // Only the four output lines are writable through PPWCONTROL.
        unsigned char lines = value & 0x0F;
        ::ioctl(port->fd, PPWCONTROL, &lines);
    }
}

std::uint8_t PpdevPortIo::read(std::uint16_t address)
{
    ParallelPort::Register reg = ParallelPort::Data;
    Port *port = portFor(address, &reg);
    if (!port)
        return 0xFF;
    // Preset so that a failed data or status ioctl reads as 0xFF, the same as an address on no
    // claimed port.
    unsigned char byte = 0xFF;
    switch (reg) {
    case ParallelPort::Data:
        ::ioctl(port->fd, PPRDATA, &byte);
        return byte;
    case ParallelPort::Status:
        ::ioctl(port->fd, PPRSTATUS, &byte);
        return byte;
    default:
        if (::ioctl(port->fd, PPRCONTROL, &byte) != 0)
            return 0xFF;
        // The driver supplies the four output lines and the remembered direction supplies bit 5;
        // the other bits read as 0. A driver byte of 0xCC on a reversed port gives 0x2C.
        return std::uint8_t((byte & 0x0F) | (port->reverse ? ParallelPort::DirectionBit : 0));
    }
}
