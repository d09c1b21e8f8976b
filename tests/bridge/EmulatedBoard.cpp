#include "EmulatedBoard.h"

#include <avr_ioport.h>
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
