#pragma once

#include "bridge/BridgeChannel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct avr_t;
struct avr_irq_t;
struct avr_uart_t;

// The bridge firmware on an emulated ATmega328P at 16 MHz. Time is the
// emulated chip's: it runs only while the host waits on the line or sleeps.
// The pins the firmware drives for the LCD are watched: each change of E,
// RS or the data lines is told with the cycle it happened on.
class EmulatedBoard {
public:
    static constexpr std::uint64_t CyclesPerMicrosecond = 16;

    struct Pins {
        std::uint8_t data = 0;
        bool enable = false;
        bool select = false; // RS
    };
    using PinsChanged = std::function<void(const Pins &pins, std::uint64_t cycle)>;

    // Loads the Intel HEX firmware; loaded() says whether it could.
    explicit EmulatedBoard(const std::string &hexFile);
    ~EmulatedBoard();
    EmulatedBoard(const EmulatedBoard &) = delete;
    EmulatedBoard &operator=(const EmulatedBoard &) = delete;

    bool loaded() const { return m_avr != nullptr; }
    // The emulated chip, for parts on its other pins.
    avr_t *chip() const { return m_avr; }
    std::uint64_t cycle() const;
    void setPinsChanged(PinsChanged observer) { m_pinsChanged = std::move(observer); }

    // Runs the chip for microseconds of its time.
    void runFor(std::uint64_t microseconds);
    // Runs until it has sent something or microseconds have passed.
    void runUntilOutput(std::uint64_t microseconds);

    // The line into the chip's UART, for a BridgePortIo.
    std::unique_ptr<BridgeChannel> channel();

private:
    class Channel;
    static void uartOutput(avr_irq_t *irq, std::uint32_t value, void *self);
    static void pinChanged(avr_irq_t *irq, std::uint32_t value, void *self);
    static void twiStep(avr_irq_t *irq, std::uint32_t value, void *self);
    static std::uint8_t twiControlRead(avr_t *avr, std::uint16_t address, void *self);
    bool uartFull() const;
    void feedUart();
    void step();
    Pins readPins() const;

    avr_t *m_avr = nullptr;
    avr_irq_t *m_uartInput = nullptr;
    avr_uart_t *m_uart = nullptr;
    std::deque<std::uint8_t> m_toChip;
    std::vector<std::uint8_t> m_fromChip;
    PinsChanged m_pinsChanged;
    Pins m_pins;
    // The emulator ends each step of its TWI after nine microseconds,
    // whatever the clock; the board shows the firmware the step unfinished
    // until it would have ended at the clock TWBR sets.
    std::uint64_t m_twiStepEnds = 0;
    std::uint64_t m_twiStopEnds = 0;
    bool m_twintHeld = false;
    bool m_twstoHeld = false;
};
