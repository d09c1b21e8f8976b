#pragma once

#include <cstdint>

class PortIo;

// One register of the parallel port at its address; each write and read is
// one access of the port.
class PortRegister {
public:
    explicit PortRegister(PortIo &io)
        : m_io(io)
    {}

    std::uint16_t address() const { return m_address; }
    void moveTo(std::uint16_t address) { m_address = address; }

    void write(std::uint8_t value);
    std::uint8_t read();

private:
    PortIo &m_io;
    std::uint16_t m_address = 0;
};
