/*
 * Plays a write-only I2C slave on the emulated chip's TWI. A START with its address selects it,
 * each byte written while selected becomes the new outputs and is passed to m_changed with the
 * chip's cycle, and a STOP deselects it.
 */
#include "EmulatedExpander.h"

#include <avr_twi.h>
#include <sim_avr.h>
#include <sim_irq.h>

EmulatedExpander::EmulatedExpander(avr_t *chip, std::uint8_t address)
    : m_chip(chip)
    , m_address(address)
{
    if (!chip)
        return;
    m_input = avr_io_getirq(chip, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(chip, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT),
                            busChanged, this);
}

// The emulated TWI takes a byte as refused unless the slave acknowledges
// it while the master's message is being told.
void EmulatedExpander::acknowledge()
{
    avr_raise_irq(m_input, avr_twi_irq_msg(TWI_COND_ACK, std::uint8_t(m_address << 1), 1));
}

void EmulatedExpander::busChanged(avr_irq_t *, std::uint32_t value, void *self)
{
    auto *part = static_cast<EmulatedExpander *>(self);
    avr_twi_msg_irq_t message;
    message.u.v = value;
    const std::uint8_t condition = message.u.twi.msg;
    if (condition & TWI_COND_STOP) {
        part->m_selected = false;
        return;
    }
    if (!part->m_attached) {
        if (condition & TWI_COND_START)
            ++part->m_startsWhileDetached;
        return;
    }
    if (condition & TWI_COND_START) {
        // The address byte: seven bits, then R/W, low for a write.
        const std::uint8_t addressByte = message.u.twi.addr;
        // With address 0x27, the byte 0x4E selects the part, while 0x4F, a read, leaves it
        // unselected and unacknowledged.
        part->m_selected = (addressByte >> 1) == part->m_address && !(addressByte & 1);
        if (part->m_selected)
            part->acknowledge();
        return;
    }
    if (!(condition & TWI_COND_WRITE) || !part->m_selected)
        return;
    ++part->m_written;
    part->m_outputs = message.u.twi.data;
    part->acknowledge();
    // The byte that reaches the limit is still acknowledged and put on the outputs; the part falls
    // silent from the next message on.
    if (part->m_written == part->m_detachAfter)
        part->m_attached = false;
    if (part->m_changed)
        part->m_changed(part->m_outputs, part->m_chip->cycle);
}
