#include "EmulatedBoard.h"

#include <avr_ioport.h>
#include <avr_twi.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_hex.h>
#include <sim_irq.h>

#include <cstdlib>
#include <cstring>

namespace {

// PORTB and PORTD in the ATmega328P's data space.
constexpr int PortB = 0x25;
constexpr int PortD = 0x2B;
// The TWI's bit rate, status and control registers.
constexpr int Twbr = 0xB8;
constexpr int Twsr = 0xB9;
constexpr int Twcr = 0xBC;
constexpr std::uint8_t Twint = 0x80;
constexpr std::uint8_t Twsto = 0x10;

} // namespace

class EmulatedBoard::Channel : public BridgeChannel {
public:
    explicit Channel(EmulatedBoard &board)
        : m_board(board)
    {}

    bool send(const std::vector<std::uint8_t> &bytes, std::string *) override
    {
        m_board.m_toChip.insert(m_board.m_toChip.end(), bytes.begin(), bytes.end());
        m_board.feedUart();
        return true;
    }

    bool receive(std::vector<std::uint8_t> *bytes, int timeoutMs, std::string *) override
    {
        m_board.runUntilOutput(std::uint64_t(timeoutMs) * 1000);
        bytes->insert(bytes->end(), m_board.m_fromChip.begin(), m_board.m_fromChip.end());
        m_board.m_fromChip.clear();
        return true;
    }

private:
    EmulatedBoard &m_board;
};

namespace {

// The library frees what each chunk holds, not the array of them.
void freeChunks(ihex_chunk_p chunks)
{
    free_ihex_chunks(chunks);
    std::free(chunks);
}

// avr_terminate frees the chip's memories, not the chip that
// avr_make_mcu_by_name allocated.
void release(avr_t *avr)
{
    avr_terminate(avr);
    std::free(avr);
}

} // namespace

EmulatedBoard::EmulatedBoard(const std::string &hexFile)
{
    ihex_chunk_p chunks = nullptr;
    const int count = read_ihex_chunks(hexFile.c_str(), &chunks);
    if (count <= 0)
        return;
    m_avr = avr_make_mcu_by_name("atmega328p");
    if (!m_avr) {
        freeChunks(chunks);
        return;
    }
    avr_init(m_avr);
    m_avr->frequency = 16000000;
    m_avr->log = 0;
    for (int i = 0; i < count; ++i) {
        std::memcpy(m_avr->flash + chunks[i].baseaddr, chunks[i].data, chunks[i].size);
        m_avr->codeend = std::max(m_avr->codeend, chunks[i].baseaddr + chunks[i].size);
    }
    freeChunks(chunks);

    // No console echo and no real sleeps while the firmware polls the UART.
    std::uint32_t flags = 0;
    avr_ioctl(m_avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            uartOutput, this);
    // Its input buffer is looked at directly: its XON is told only when it
    // changes, which is not each time a byte leaves the buffer.
    for (avr_io_t *io = m_avr->io_port; io; io = io->next) {
        if (std::strcmp(io->kind, "uart") == 0 && reinterpret_cast<avr_uart_t *>(io)->name == '0')
            m_uart = reinterpret_cast<avr_uart_t *>(io);
    }
    if (!m_uart) {
        release(m_avr);
        m_avr = nullptr;
        return;
    }
    m_uartInput = avr_io_getirq(m_avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT), twiStep,
                            this);
    avr_register_io_read(m_avr, Twcr, twiControlRead, this);
    for (char port : {'B', 'D'}) {
        for (int pin = 0; pin < 8; ++pin)
            avr_irq_register_notify(avr_io_getirq(m_avr, AVR_IOCTL_IOPORT_GETIRQ(port), pin),
                                    pinChanged, this);
    }
}

EmulatedBoard::~EmulatedBoard()
{
    if (m_avr)
        release(m_avr);
}

std::uint64_t EmulatedBoard::cycle() const
{
    return m_avr ? m_avr->cycle : 0;
}

std::unique_ptr<BridgeChannel> EmulatedBoard::channel()
{
    return std::make_unique<Channel>(*this);
}

void EmulatedBoard::step()
{
    feedUart();
    avr_run(m_avr);
}

void EmulatedBoard::runFor(std::uint64_t microseconds)
{
    const std::uint64_t end = m_avr->cycle + microseconds * CyclesPerMicrosecond;
    while (m_avr->cycle < end)
        step();
}

void EmulatedBoard::runUntilOutput(std::uint64_t microseconds)
{
    const std::uint64_t end = m_avr->cycle + microseconds * CyclesPerMicrosecond;
    while (m_fromChip.empty() && m_avr->cycle < end)
        step();
}

// The header declares the buffer but not its functions.
bool EmulatedBoard::uartFull() const
{
    const uart_fifo_t &input = m_uart->input;
    return ((input.write + 1) & (uart_fifo_fifo_size - 1)) == input.read;
}

void EmulatedBoard::feedUart()
{
    // The UART's buffer passes its bytes on at the line's pace.
    while (!m_toChip.empty() && !uartFull()) {
        const std::uint8_t byte = m_toChip.front();
        m_toChip.pop_front();
        avr_raise_irq(m_uartInput, byte);
    }
}

void EmulatedBoard::uartOutput(avr_irq_t *, std::uint32_t value, void *self)
{
    static_cast<EmulatedBoard *>(self)->m_fromChip.push_back(std::uint8_t(value));
}

void EmulatedBoard::twiStep(avr_irq_t *, std::uint32_t value, void *self)
{
    auto *board = static_cast<EmulatedBoard *>(self);
    avr_t *avr = board->m_avr;
    // SCL's period in CPU cycles: 16 + 2 TWBR times the prescaler's 4^TWPS.
    const std::uint64_t bit =
        16 + 2 * std::uint64_t(avr->data[Twbr]) * (std::uint64_t(1) << (2 * (avr->data[Twsr] & 3)));
    avr_twi_msg_irq_t message;
    message.u.v = value;
    const std::uint8_t condition = message.u.twi.msg;
    if (condition & TWI_COND_STOP)
        board->m_twiStopEnds = avr->cycle + bit;
    else if (condition & TWI_COND_START) // the START, the address and its acknowledge
        board->m_twiStepEnds = avr->cycle + 10 * bit;
    else if (condition & TWI_COND_WRITE) // a byte and its acknowledge
        board->m_twiStepEnds = avr->cycle + 9 * bit;
}

// What the firmware reads is written back to the register by the emulator:
// a flag hidden here is held, and given back once the step has ended.
std::uint8_t EmulatedBoard::twiControlRead(avr_t *avr, std::uint16_t, void *self)
{
    auto *board = static_cast<EmulatedBoard *>(self);
    std::uint8_t control = avr->data[Twcr];
    if (avr->cycle < board->m_twiStepEnds && (control & Twint)) {
        control &= std::uint8_t(~Twint);
        board->m_twintHeld = true;
    } else if (avr->cycle >= board->m_twiStepEnds && board->m_twintHeld) {
        control |= Twint;
        board->m_twintHeld = false;
    }
    if (avr->cycle < board->m_twiStopEnds) {
        control |= Twsto;
        board->m_twstoHeld = true;
    } else if (board->m_twstoHeld) {
        control &= std::uint8_t(~Twsto);
        board->m_twstoHeld = false;
    }
    return control;
}

EmulatedBoard::Pins EmulatedBoard::readPins() const
{
    const std::uint8_t b = m_avr->data[PortB];
    const std::uint8_t d = m_avr->data[PortD];
    return {std::uint8_t((d >> 2) | (b << 6)), (b & 0x04) != 0, (b & 0x08) != 0};
}

void EmulatedBoard::pinChanged(avr_irq_t *, std::uint32_t, void *self)
{
    auto *board = static_cast<EmulatedBoard *>(self);
    const Pins pins = board->readPins();
    if (pins.data == board->m_pins.data && pins.enable == board->m_pins.enable &&
        pins.select == board->m_pins.select)
        return;
    board->m_pins = pins;
    if (board->m_pinsChanged)
        board->m_pinsChanged(pins, board->m_avr->cycle);
}
