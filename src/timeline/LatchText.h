#pragma once

#include "timeline/LatchDecoder.h"
#include "timeline/WireRecorder.h"

#include <QString>

#include <cstdint>

// The words of the bus timeline, for the drawing, the lists and the clipboard.
namespace LatchText {

// "0C": a byte on the bus.
QString hexByte(std::uint8_t value);
// "12.345678 s": a recorded time, to the microsecond.
QString time(std::uint64_t micros);
// A span, in the unit that suits it: "230 ns", "37 µs", "1.52 ms", "2.5 s".
QString duration(double nanoseconds);
// The decoder's words for the byte, without the "data 41" that the label
// says: "clear display", "'A'"; empty for a data byte with no meaning known
// apart from the ROM.
QString meaning(const DecodedLatch &latch);
// The label of a latch on the timeline: "I 01 clear display", "D 41 'A'".
QString label(const DecodedLatch &latch);
// "lost: busy for another 1.2 ms"; empty for a byte the controller took.
QString lostNote(const DecodedLatch &latch);
// An I2C write on the timeline: "27 W 0E 0A 49 …", with "…" where more
// bytes went than were kept; "27 W NACK" for an address nobody
// acknowledged, "27 W failed" when the bus failed.
QString transfer(const WireTransfer &transfer);
// One line of the decoded list: time, label and the lost note.
QString entry(const DecodedLatch &latch);
// The same for a screen reader: "12.345678 s, instruction, 01, clear display".
QString spoken(const DecodedLatch &latch);
// "12.345678 s  I 01 clear display: address set-up 0 ns, needs 40 ns".
QString violation(const DecodedLatch &latch, const Violation &violation);

} // namespace LatchText
