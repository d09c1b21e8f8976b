#pragma once

#include "hd44780/LcdWiring.h"
#include "sim/Hd44780.h"
#include "sim/PortDevice.h"

// The LCD module on the parallel port, wired as LcdWiring says: on each
// falling edge of E the controller takes what the data register holds at that
// moment, all eight lines. In 4-bit mode it reads only D7-D4 of them, as a
// module wired for four lines would: D3-D0 may hold anything.
class LcdBoard : public PortDevice {
public:
    void portWritten(Register reg, std::uint8_t data, std::uint8_t control,
                     std::uint64_t timeUs) override;

    // A module wired with DB7-DB4 only: DB3-DB0 read high, as its pull-ups
    // hold them, whatever the port's D3-D0 carry.
    void setFourDataLines(bool four) { m_unconnected = four ? 0x0F : 0x00; }

    Hd44780 &controller() { return m_controller; }
    const Hd44780 &controller() const { return m_controller; }
    bool enableHigh() const { return m_latch.enableHigh(); }

private:
    Hd44780 m_controller;
    LcdWiring::LatchDetector m_latch;
    std::uint8_t m_unconnected = 0x00;
};
