/* The serial bridge's wire protocol: the one home of its numbers, included by
 * the firmware (C) and by the program (C++). docs/bridge.md describes it. */
#ifndef BRIDGE_PROTOCOL_H
#define BRIDGE_PROTOCOL_H

#include <stdint.h>

#define BRIDGE_PROTOCOL_VERSION 1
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

/* Operations inside a run: an opcode and its argument bytes. */
#define BRIDGE_OP_WRITE_DATA 0x00    /* value */
#define BRIDGE_OP_WRITE_CONTROL 0x02 /* value */
#define BRIDGE_OP_READ 0x10          /* register offset 0, 1 or 2 */
#define BRIDGE_OP_PAUSE_US 0x20      /* microseconds, 2 bytes LE */
#define BRIDGE_OP_PAUSE_MS 0x21      /* milliseconds, 2 bytes LE */

/* The bytes an operation takes with its arguments; 0 for no operation. */
static inline uint8_t bridge_op_size(uint8_t op)
{
    switch (op) {
    case BRIDGE_OP_WRITE_DATA:
    case BRIDGE_OP_WRITE_CONTROL:
    case BRIDGE_OP_READ:
        return 2;
    case BRIDGE_OP_PAUSE_US:
    case BRIDGE_OP_PAUSE_MS:
        return 3;
    default:
        return 0;
    }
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
