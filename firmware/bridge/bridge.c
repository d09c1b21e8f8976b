/* Serial bridge for an ATmega328P at 16 MHz (Arduino Uno or Nano): stands in
 * for a PC parallel port. It holds the LCD's eight data lines, E and RS and a
 * few of the port's inputs, or drives an I2C backpack as bus master on its
 * TWI, and runs the host's writes and pauses in order, timed by its own
 * clock. docs/bridge.md has the protocol and the wiring. */

#include "bridge_protocol.h"

#include <avr/interrupt.h>
#include <avr/io.h>

#define DEVICE_NAME "Tavelo bridge ATmega328P"

/* What the UART receives, until the main loop parses it. The host never has
 * more unacknowledged bytes under way than this holds; 256 lets the indices
 * wrap by themselves. */
#define RING_SIZE 256
static volatile uint8_t ring[RING_SIZE];
static volatile uint8_t ringHead; /* written by the interrupt */
static uint8_t ringTail;

static uint8_t controlValue;

/* The CRC a byte at a time: the bitwise one of the protocol header takes
 * about as long per byte as the line takes to bring it, and the next run is
 * read between two runs. bridge_crc8(crc, b) depends on crc ^ b alone. */
static uint8_t crcTable[256];

static void crcInit(void)
{
    uint16_t i;
    for (i = 0; i < 256; ++i)
        crcTable[i] = bridge_crc8(0, (uint8_t)i);
}

static uint8_t crc8(uint8_t crc, uint8_t byte)
{
    return crcTable[crc ^ byte];
}

ISR(USART_RX_vect)
{
    ring[ringHead] = UDR0;
    ++ringHead;
}

static uint8_t ringTake(void)
{
    uint8_t byte;
    while (ringHead == ringTail)
        ;
    byte = ring[ringTail];
    ++ringTail;
    return byte;
}

static void uartInit(void)
{
    /* Normal speed, which samples each bit more often than double speed;
     * 1 Mbaud is exact at 16 MHz either way. */
    UCSR0A = 0;
    UBRR0 = (uint16_t)(F_CPU / (16 * BRIDGE_BAUD) - 1);
    UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00); /* 8N1 */
}

/* What goes back to the host leaves by interrupt, so that an answer never
 * holds up the pins. */
#define TX_SIZE 64
static volatile uint8_t tx[TX_SIZE];
static volatile uint8_t txHead;
static volatile uint8_t txTail;

ISR(USART_UDRE_vect)
{
    if (txHead == txTail) {
        UCSR0B &= (uint8_t)~_BV(UDRIE0);
        return;
    }
    UDR0 = tx[txTail];
    txTail = (uint8_t)((txTail + 1) & (TX_SIZE - 1));
}

static void uartPut(uint8_t byte)
{
    uint8_t next = (uint8_t)((txHead + 1) & (TX_SIZE - 1));
    while (next == txTail)
        ;
    tx[txHead] = byte;
    txHead = next;
    UCSR0B |= _BV(UDRIE0);
}

/* Timer 1 counts half microseconds (prescaler 8) and runs freely; pauses
 * compare against it, so they last what they say whatever the code around. */
static void timerInit(void)
{
    TCCR1A = 0;
    TCCR1B = _BV(CS11);
}

static uint16_t ticksNow(void)
{
    uint16_t t;
    uint8_t sreg = SREG;
    cli();
    t = TCNT1;
    SREG = sreg;
    return t;
}

/* Waits until ticks half-microseconds have passed since start, in steps
 * short enough that the 16-bit counter cannot wrap unseen. */
static void waitTicks(uint16_t start, uint32_t ticks)
{
    while (ticks > 0) {
        uint16_t step = ticks > 30000 ? 30000 : (uint16_t)ticks;
        while ((uint16_t)(ticksNow() - start) < step)
            ;
        start += step;
        ticks -= step;
    }
}

static uint16_t enableRose;
static uint16_t enableFell;

static void writeData(uint8_t value)
{
    PORTD = (uint8_t)((PORTD & 0x03) | (uint8_t)(value << 2));
    PORTB = (uint8_t)((PORTB & ~0x03) | (value >> 6));
}

static uint8_t readData(void)
{
    return (uint8_t)((PORTD >> 2) | (uint8_t)(PORTB << 6));
}

/* As a PC port does: E (bit 2, pin 16) as written; RS (bit 3, pin 17),
 * strobe (bit 0, pin 1) and auto feed (bit 1, pin 14) inverted. */
static void writeControl(uint8_t value)
{
    uint8_t enable = value & 0x04;
    if (!enable && (PORTB & _BV(PB2)))
        waitTicks(enableRose, 2 * BRIDGE_MIN_ENABLE_US);
    PORTC = (uint8_t)((PORTC & ~0x03) | (~value & 0x03));
    if (value & 0x08)
        PORTB &= (uint8_t)~_BV(PB3);
    else
        PORTB |= _BV(PB3);
    /* An edge is stamped after it is made, so that an interrupt in between
     * can only lengthen the wait that counts from the stamp, never shorten
     * it. */
    if (enable && !(PORTB & _BV(PB2))) {
        waitTicks(enableFell, 2 * BRIDGE_MIN_LATCH_GAP_US);
        PORTB |= _BV(PB2);
        enableRose = ticksNow();
    } else if (!enable && (PORTB & _BV(PB2))) {
        PORTB &= (uint8_t)~_BV(PB2);
        enableFell = ticksNow();
    }
    controlValue = value;
}

/* The status register's inputs, pulled up: a board with nothing on them
 * reads 0x78, as a port with nothing attached. Busy (bit 7) is inverted.
 * While the TWI is on, A4 and A5 are its lines and read as unconnected. */
static uint8_t readStatus(void)
{
    uint8_t pins = PINC;
    uint8_t status;
    if (TWCR & _BV(TWEN))
        pins |= _BV(PC4) | _BV(PC5);
    status = (uint8_t)((pins & 0x3C) << 1);
    if (!(PINB & _BV(PB4)))
        status |= 0x80;
    return status;
}

static void ioInit(void)
{
    DDRD = 0xFC;
    DDRB = _BV(PB0) | _BV(PB1) | _BV(PB2) | _BV(PB3);
    PORTB = _BV(PB4); /* Busy's pull-up */
    DDRC = _BV(PC0) | _BV(PC1);
    PORTC = 0x3C; /* the other inputs' pull-ups */
    writeData(0);
    writeControl(0);
}

/* The I2C master. A failed write holds back every later one until the
 * host chooses the clock again, so that a backpack that stops answering in
 * the middle of a text takes nothing more of it, whatever is already on
 * its way; the host hears of the first failure only. */
static uint8_t i2cFailed;

/* The TWI's status, without the prescaler bits. */
#define TWI_START 0x08
#define TWI_REPEATED_START 0x10
#define TWI_ADDRESS_ACK 0x18
#define TWI_ADDRESS_NACK 0x20
#define TWI_DATA_ACK 0x28
#define TWI_DATA_NACK 0x30

static void i2cClock(uint8_t clock)
{
    /* Off first: a bus left in the middle of a transfer is let go. */
    TWCR = 0;
    TWSR = 0; /* prescaler 1: SCL = F_CPU / (16 + 2 TWBR) */
    TWBR = clock == BRIDGE_I2C_400KHZ ? (uint8_t)((F_CPU / 400000UL - 16) / 2)
                                      : (uint8_t)((F_CPU / 100000UL - 16) / 2);
    TWCR = _BV(TWEN);
    i2cFailed = 0;
}

/* Waits until the TWI has ended its step; 0 when the bus never let it. */
static uint8_t i2cStep(uint8_t control)
{
    uint16_t start = ticksNow();
    TWCR = control;
    while (!(TWCR & _BV(TWINT))) {
        if ((uint16_t)(ticksNow() - start) >= 2 * BRIDGE_I2C_STEP_TIMEOUT_US)
            return 0;
    }
    return 1;
}

static uint8_t i2cStatus(void)
{
    return TWSR & 0xF8;
}

/* The emulator that the tests run this on tells the address byte with the
 * codes of a data byte; a TWI never gives those after SLA+W, so they can
 * only mean the same. */
static uint8_t addressStatus(uint8_t status)
{
    if (status == TWI_DATA_ACK)
        return TWI_ADDRESS_ACK;
    if (status == TWI_DATA_NACK)
        return TWI_ADDRESS_NACK;
    return status;
}

/* A STOP; a TWI that cannot give one is restarted, which lets the lines go. */
static void i2cStop(void)
{
    uint16_t start = ticksNow();
    TWCR = _BV(TWINT) | _BV(TWSTO) | _BV(TWEN);
    while (TWCR & _BV(TWSTO)) {
        if ((uint16_t)(ticksNow() - start) >= 2 * BRIDGE_I2C_STEP_TIMEOUT_US) {
            TWCR = 0;
            TWCR = _BV(TWEN);
            return;
        }
    }
}

/* One transfer from START to STOP; 0 when every byte was acknowledged,
 * else the outcome, with the bytes acknowledged before it in acked. */
static uint8_t i2cWrite(uint8_t address, const uint8_t *bytes, uint8_t count, uint8_t *acked)
{
    uint8_t outcome = 0;
    uint8_t status;
    *acked = 0;
    if (!(TWCR & _BV(TWEN)))
        i2cClock(BRIDGE_I2C_100KHZ);
    if (!i2cStep(_BV(TWINT) | _BV(TWSTA) | _BV(TWEN)) ||
        (i2cStatus() != TWI_START && i2cStatus() != TWI_REPEATED_START)) {
        outcome = BRIDGE_I2C_BUS_ERROR;
    } else {
        TWDR = (uint8_t)(address << 1);
        if (!i2cStep(_BV(TWINT) | _BV(TWEN)))
            outcome = BRIDGE_I2C_BUS_ERROR;
        else if ((status = addressStatus(i2cStatus())) != TWI_ADDRESS_ACK)
            outcome = status == TWI_ADDRESS_NACK ? BRIDGE_I2C_ADDRESS_NACK : BRIDGE_I2C_BUS_ERROR;
    }
    while (!outcome && *acked < count) {
        TWDR = bytes[*acked];
        if (!i2cStep(_BV(TWINT) | _BV(TWEN)))
            outcome = BRIDGE_I2C_BUS_ERROR;
        else if ((status = i2cStatus()) != TWI_DATA_ACK)
            outcome = status == TWI_DATA_NACK ? BRIDGE_I2C_DATA_NACK : BRIDGE_I2C_BUS_ERROR;
        else
            ++*acked;
    }
    i2cStop();
    return outcome;
}

static void sendFrame(uint8_t type, uint8_t seq, const uint8_t *payload, uint8_t length)
{
    uint8_t crc = 0;
    uint8_t i;
    uartPut(BRIDGE_SYNC);
    uartPut(type);
    crc = crc8(crc, type);
    uartPut(seq);
    crc = crc8(crc, seq);
    uartPut(length);
    crc = crc8(crc, length);
    for (i = 0; i < length; ++i) {
        uartPut(payload[i]);
        crc = crc8(crc, payload[i]);
    }
    uartPut(crc);
}

static void sendHello(uint8_t seq)
{
    static const char name[] = DEVICE_NAME;
    uint8_t reply[3 + sizeof name - 1];
    uint8_t i;
    reply[0] = BRIDGE_PROTOCOL_VERSION;
    reply[1] = (uint8_t)(RING_SIZE & 0xFF);
    reply[2] = (uint8_t)(RING_SIZE >> 8);
    for (i = 0; i < sizeof name - 1; ++i)
        reply[3 + i] = (uint8_t)name[i];
    sendFrame(BRIDGE_HELLO_REPLY, seq, reply, sizeof reply);
}

static void sendNak(uint8_t seq, uint8_t reason)
{
    sendFrame(BRIDGE_NAK, seq, &reason, 1);
}

static uint8_t readRegister(uint8_t offset)
{
    switch (offset) {
    case 0:
        return readData();
    case 1:
        return readStatus();
    case 2:
        return controlValue;
    default:
        return 0xFF;
    }
}

/* Runs a run's operations in order; refuses the run whole when one of them
 * is not known or cut short, before anything of it reaches the pins. */
static uint8_t runIsWellFormed(const uint8_t *ops, uint8_t length)
{
    uint8_t i = 0;
    while (i < length) {
        uint8_t size = bridge_op_size(ops + i, (uint8_t)(length - i));
        if (size == 0)
            return 0;
        i += size;
    }
    return 1;
}

static void run(uint8_t seq, const uint8_t *ops, uint8_t length)
{
    uint8_t i = 0;
    while (i < length) {
        uint8_t op = ops[i];
        if (op == BRIDGE_OP_PAUSE_US || op == BRIDGE_OP_PAUSE_MS) {
            uint16_t amount = (uint16_t)(ops[i + 1] | (ops[i + 2] << 8));
            uint32_t ticks = 2UL * amount;
            if (op == BRIDGE_OP_PAUSE_MS)
                ticks *= 1000;
            waitTicks(ticksNow(), ticks);
            i += 3;
            continue;
        }
        if (op == BRIDGE_OP_I2C_WRITE) {
            uint8_t count = ops[i + 2];
            if (!i2cFailed) {
                uint8_t failure[3];
                failure[0] = i2cWrite(ops[i + 1], ops + i + 3, count, &failure[1]);
                failure[2] = ops[i + 1];
                if (failure[0]) {
                    i2cFailed = 1;
                    sendFrame(BRIDGE_I2C_FAILED, seq, failure, 3);
                }
            }
            i += (uint8_t)(3 + count);
            continue;
        }
        if (op == BRIDGE_OP_I2C_CLOCK) {
            i2cClock(ops[i + 1]);
        } else if (op == BRIDGE_OP_WRITE_DATA) {
            writeData(ops[i + 1]);
        } else if (op == BRIDGE_OP_WRITE_CONTROL) {
            writeControl(ops[i + 1]);
        } else {
            uint8_t value[2];
            value[0] = ops[i + 1];
            value[1] = readRegister(ops[i + 1]);
            sendFrame(BRIDGE_VALUE, seq, value, 2);
        }
        i += 2;
    }
    sendFrame(BRIDGE_ACK, seq, 0, 0);
}

static uint8_t frame[BRIDGE_MAX_PAYLOAD];

/* Reads one frame and answers it. Bytes before a sync byte are passed over,
 * so that the device finds the next frame after a damaged one. */
static void serveFrame(void)
{
    uint8_t type, seq, length, crc, i;
    while (ringTake() != BRIDGE_SYNC)
        ;
    type = ringTake();
    seq = ringTake();
    length = ringTake();
    crc = crc8(crc8(crc8(0, type), seq), length);
    if (length > BRIDGE_MAX_PAYLOAD) {
        sendNak(seq, BRIDGE_NAK_LENGTH);
        return;
    }
    for (i = 0; i < length; ++i) {
        frame[i] = ringTake();
        crc = crc8(crc, frame[i]);
    }
    if (ringTake() != crc) {
        sendNak(seq, BRIDGE_NAK_CHECKSUM);
        return;
    }
    if (type == BRIDGE_HELLO)
        sendHello(seq);
    else if (type != BRIDGE_RUN)
        sendNak(seq, BRIDGE_NAK_TYPE);
    else if (!runIsWellFormed(frame, length))
        sendNak(seq, BRIDGE_NAK_OPERATION);
    else
        run(seq, frame, length);
}

int main(void)
{
    crcInit();
    ioInit();
    timerInit();
    uartInit();
    sei();
    for (;;)
        serveFrame();
}
