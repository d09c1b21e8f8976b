/* The serial bridge's wire protocol: the one home of its numbers, included by
 * the firmware (C) and by the program (C++). docs/bridge.md describes it. */
#ifndef BRIDGE_PROTOCOL_H
#define BRIDGE_PROTOCOL_H

#include <stdint.h>

/* 2 brought the I2C master on the TWI; a board of version 1 still drives
 * the parallel wirings. */
#define BRIDGE_PROTOCOL_VERSION 2
#define BRIDGE_FIRST_I2C_VERSION 2
#define BRIDGE_BAUD 1000000UL

/* A frame: SYNC, type, sequence number, payload length, payload, CRC-8 of
 * everything from type to the end of the payload. */
#define BRIDGE_SYNC 0xA5
#define BRIDGE_HEADER_SIZE 4 /* sync, type, seq, length */
#define BRIDGE_MAX_PAYLOAD 64
#define BRIDGE_MAX_FRAME (BRIDGE_HEADER_SIZE + BRIDGE_MAX_PAYLOAD + 1)

/* Frame types, host to device. */
#define BRIDGE_HELLO 0x48 /* 'H': no payload */
#define BRIDGE_RUN 0x52   /* 'R': a run of operations, acknowledged once done */

/* Frame types, device to host. */
#define BRIDGE_HELLO_REPLY 0x68 /* 'h': version, buffer size (2 bytes LE), name */
#define BRIDGE_ACK 0x61         /* 'a': the run with this seq is done */
#define BRIDGE_VALUE 0x76       /* 'v': register, value; a read of that run */
#define BRIDGE_NAK 0x6E         /* 'n': reason; the frame was refused */
#define BRIDGE_I2C_FAILED                                                                          \
    0x69 /* 'i': outcome, bytes acknowledged, address; an I2C write of that run */

/* Operations inside a run: an opcode and its argument bytes. */
#define BRIDGE_OP_WRITE_DATA 0x00    /* value */
#define BRIDGE_OP_WRITE_CONTROL 0x02 /* value */
#define BRIDGE_OP_READ 0x10          /* register offset 0, 1 or 2 */
#define BRIDGE_OP_PAUSE_US 0x20      /* microseconds, 2 bytes LE */
#define BRIDGE_OP_PAUSE_MS 0x21      /* milliseconds, 2 bytes LE */
/* The TWI on, A4 and A5 its SDA and SCL, at a clock below; a failed I2C
 * write is forgotten, so that the writes after it go out again. */
#define BRIDGE_OP_I2C_CLOCK 0x30
/* A 7-bit address, a count, that many bytes: one transfer from START to
 * STOP. The run goes on after a failure, but no I2C write goes out until
 * the next BRIDGE_OP_I2C_CLOCK; the first failure is told in a
 * BRIDGE_I2C_FAILED frame ahead of the run's ACK. No bytes: a probe. */
#define BRIDGE_OP_I2C_WRITE 0x31

/* The clocks of BRIDGE_OP_I2C_CLOCK. */
#define BRIDGE_I2C_100KHZ 0
#define BRIDGE_I2C_400KHZ 1

/* The outcomes of a BRIDGE_I2C_FAILED frame. */
#define BRIDGE_I2C_ADDRESS_NACK 1 /* nothing acknowledged the address */
#define BRIDGE_I2C_DATA_NACK 2    /* a byte was refused; the count says which */
#define BRIDGE_I2C_BUS_ERROR 3    /* a wait ran out, or another master held the bus */

/* The longest the board waits for the TWI to end one step (START, a byte,
 * STOP) before it lets the bus go: nine bits at 100 kHz take 90 us, so only
 * a bus held low or a slave stretching the clock for long gets there. */
#define BRIDGE_I2C_STEP_TIMEOUT_US 1000

/* The bytes of the operation at op, with its arguments, of left bytes in
 * the run; 0 for no operation, or one that the run cuts short. */
static inline uint8_t bridge_op_size(const uint8_t *op, uint8_t left)
{
    uint8_t size;
    if (left == 0)
        return 0;
    switch (op[0]) {
    case BRIDGE_OP_WRITE_DATA:
    case BRIDGE_OP_WRITE_CONTROL:
    case BRIDGE_OP_READ:
    case BRIDGE_OP_I2C_CLOCK:
        size = 2;
        break;
    case BRIDGE_OP_PAUSE_US:
    case BRIDGE_OP_PAUSE_MS:
        size = 3;
        break;
    case BRIDGE_OP_I2C_WRITE:
        if (left < 3)
            return 0;
        size = (uint8_t)(3 + op[2]);
        if (size < 3) /* a count that wraps is no operation */
            return 0;
        break;
    default:
        return 0;
    }
    return size <= left ? size : 0;
}

/* Reasons of a NAK. */
#define BRIDGE_NAK_CHECKSUM 1
#define BRIDGE_NAK_LENGTH 2
#define BRIDGE_NAK_TYPE 3
#define BRIDGE_NAK_OPERATION 4

/* The least time that the device holds E high, whatever the host asks, so
 * that a run without pauses still gives the module a pulse it can see. */
#define BRIDGE_MIN_ENABLE_US 1
/* The least time from a latch (E falling) to the next rise of E: what the
 * module takes for a byte at its usual 270 kHz, so that a text sent without
 * a step delay goes out at the module's pace instead of being lost. Clear
 * and home take longer; the step delay is for them. */
#define BRIDGE_MIN_LATCH_GAP_US 40

/* CRC-8, polynomial 0x07, initial value 0: small enough for the device. */
static inline uint8_t bridge_crc8(uint8_t crc, uint8_t byte)
{
    uint8_t bit;
    crc ^= byte;
    for (bit = 0; bit < 8; ++bit)
        crc = (uint8_t)((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    return crc;
}

#endif
