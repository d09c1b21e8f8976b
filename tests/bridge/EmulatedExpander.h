#pragma once

#include <cstdint>
#include <functional>

struct avr_t;
struct avr_irq_t;

// A PCF8574 port expander on the emulated chip's TWI, as on an LCD
// backpack: it acknowledges its address and each byte written to it, which
// it latches to its eight outputs. Reads are not for it. Detached, it is
// gone from the bus and acknowledges nothing.
class EmulatedExpander {
public:
    using OutputsChanged = std::function<void(std::uint8_t outputs, std::uint64_t cycle)>;

    EmulatedExpander(avr_t *chip, std::uint8_t address);

    void setOutputsChanged(OutputsChanged observer) { m_changed = std::move(observer); }
    void setAttached(bool attached) { m_attached = attached; }
    // Detaches the part once it has taken count bytes in all, so that a
    // test can pull it in the middle of a run.
    void detachAfter(int count) { m_detachAfter = count; }
    std::uint8_t outputs() const { return m_outputs; }
    int written() const { return m_written; }
    // The transfers that began on the bus while the part was detached.
    int startsWhileDetached() const { return m_startsWhileDetached; }

private:
    static void busChanged(avr_irq_t *irq, std::uint32_t value, void *self);
    void acknowledge();

    avr_t *m_chip = nullptr;
    avr_irq_t *m_input = nullptr;
    std::uint8_t m_address;
    bool m_attached = true;
    bool m_selected = false;
    int m_detachAfter = -1;
    int m_startsWhileDetached = 0;
    int m_written = 0;
    std::uint8_t m_outputs = 0xFF; // as the chip's come up
    OutputsChanged m_changed;
};
