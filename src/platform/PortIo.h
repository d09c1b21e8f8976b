#pragma once

#include <cstdint>

// Byte-wide access to x86-style I/O port addresses. Everything in the program
// that touches a parallel port goes through one instance of this interface.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual void write(std::uint16_t address, std::uint8_t value) = 0;
    virtual std::uint8_t read(std::uint16_t address) = 0;
    // The user chose a port: a backend that has lost its device tries to
    // reach it again. Nothing is written.
    virtual void portChosen() {}
};
