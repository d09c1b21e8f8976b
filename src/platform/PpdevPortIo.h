#pragma once

#include "platform/ParallelPort.h"
#include "platform/PortIo.h"

#include <cstdint>
#include <string>
#include <vector>

// The parallel ports through the kernel's ppdev driver (/dev/parportN), the
// way Linux lets an ordinary user in the lp group drive a port. Each base
// address is the port whose /proc/sys/dev/parport/parportN/base-addr names
// it; the port is opened and claimed once, exclusively, for the whole run.
// Writes to a status register are dropped (the port keeps no status); an
// address on no claimed port reads 0xFF.
class PpdevPortIo : public PortIo {
public:
    struct Paths {
        std::string procRoot = "/proc/sys/dev/parport";
        std::string devicePrefix = "/dev/parport";
    };

    PpdevPortIo() = default;
    ~PpdevPortIo() override;
    PpdevPortIo(const PpdevPortIo &) = delete;
    PpdevPortIo &operator=(const PpdevPortIo &) = delete;

    // Opens and claims every listed port. Succeeds when at least one could be
    // claimed; the others are named in notes. Otherwise error is one line
    // naming the device and the reason, e.g. "/dev/parport0: Permission
    // denied (add your user to the group lp)".
    bool open(const Paths &paths, std::string *error, std::vector<std::string> *notes);
    // "/dev/parport0 at 0x378", one item per claimed port.
    std::string description() const;

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    // What to tell the user beside the system's reason for errno, from the
    // open of the device or from claiming the port.
    static std::string hint(int error, bool claiming);

private:
    struct Port {
        std::uint16_t base;
        int fd;
        std::string device;
        bool reverse;
    };

    Port *portFor(std::uint16_t address, ParallelPort::Register *reg);
    void closeAll();

    std::vector<Port> m_ports;
};
