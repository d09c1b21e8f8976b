#pragma once

#include "sim/Hd44780.h"
#include "sim/PortDevice.h"

// The LCD module on the parallel port: DB0-DB7 on the data register, E on
// control bit 2 (pin 16, not inverted by the port), RS on control bit 3
// (pin 17, inverted by the port, so RS is high when the bit is 0), R/W low.
// On each falling edge of E the controller takes the byte that the data
// register holds at that moment.
class LcdBoard : public PortDevice {
public:
    static constexpr std::uint8_t EnableBit = 0x04;
    static constexpr std::uint8_t SelectBit = 0x08;

    void portWritten(Register reg, std::uint8_t data, std::uint8_t control,
                     std::uint64_t timeUs) override;

    Hd44780 &controller() { return m_controller; }
    const Hd44780 &controller() const { return m_controller; }
    bool enableHigh() const { return m_enable; }

private:
    Hd44780 m_controller;
    bool m_enable = false;
};
