#pragma once

#include "platform/MonotonicClock.h"
#include "platform/PortIo.h"

#include <array>
#include <cstdint>
#include <functional>

class PortDevice;

// Three virtual standard parallel ports at 0x378, 0x278 and 0x3BC. A device
// (the simulated LCD module) can be plugged into one of them; it then sees
// every write to that port's registers.
class SimulatedPortIo : public PortIo {
public:
    static constexpr std::array<std::uint16_t, 3> Bases{0x378, 0x278, 0x3BC};
    // With nothing attached the status inputs float high: ERROR, SELECT,
    // PAPER OUT and ACK read 1, and BUSY reads 0 because the port inverts it.
    static constexpr std::uint8_t IdleStatus = 0x78;

    explicit SimulatedPortIo(MicrosClock clock = {});

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    // Plugs a device into the port at base (one of Bases); nullptr unplugs.
    // Returns false for an address that is not one of the ports.
    bool attach(std::uint16_t base, PortDevice *device);

private:
    struct Port {
        std::uint16_t base = 0;
        std::uint8_t data = 0;
        std::uint8_t control = 0;
        PortDevice *device = nullptr;
    };

    Port *portFor(std::uint16_t address, int *offset);

    std::array<Port, 3> m_ports;
    MicrosClock m_clock;
};
