#pragma once

#include <cstdint>

// One byte that went through the port, with the time it went.
struct PortAccess {
    enum Kind { Read, Write };

    std::uint64_t micros = 0;
    Kind kind = Write;
    std::uint16_t address = 0;
    std::uint8_t value = 0;
};

// Something that wants to see the port traffic: the traces, a recorder.
// Called on the thread that made the access, after the port has answered.
class PortObserver {
public:
    virtual ~PortObserver() = default;
    virtual void portAccessed(const PortAccess &access) = 0;
};
