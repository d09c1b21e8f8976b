#pragma once

#include <cstdint>

class PortIo;

// One register of the parallel port: an address and the byte that the next
// Write sends or that the last Read fetched. Callers set PortData, then Write.
class PortRegister {
public:
    explicit PortRegister(PortIo &io)
        : m_io(io)
    {}

    std::uint16_t PortAddress = 0;
    std::uint8_t PortData = 0;

    void Write();
    void Read();

private:
    PortIo &m_io;
};
