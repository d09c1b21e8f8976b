#pragma once

#include "platform/MonotonicClock.h"
#include "platform/ParallelPort.h"
#include "platform/PortIo.h"

#include <array>
#include <cstdint>
#include <functional>

class PortDevice;

// Virtual standard parallel ports, one at each of ParallelPort::Bases. A
// device (the simulated LCD module) can be plugged into one of them; it then
// sees every write to that port's registers.
class SimulatedPortIo : public PortIo {
public:
    // With nothing attached the status inputs float high: ERROR, SELECT,
    // PAPER OUT and ACK read 1, and BUSY reads 0 because the port inverts it.
    static constexpr std::uint8_t IdleStatus = 0x78;

    explicit SimulatedPortIo(MicrosClock clock = {});

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    // Plugs a device into the port at base (one of ParallelPort::Bases);
    // nullptr unplugs. Returns false for an address that is not a base.
    bool attach(std::uint16_t base, PortDevice *device);

private:
    struct Port {
        std::uint8_t data = 0;
        std::uint8_t control = 0;
        PortDevice *device = nullptr;
    };

    std::array<Port, ParallelPort::Bases.size()> m_ports;
    MicrosClock m_clock;
};
