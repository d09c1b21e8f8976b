#pragma once

#include <cstdint>

// The blinking cursor alternates its cell between the character and all dots
// lit. Each phase lasts 409.6 ms at a 250 kHz oscillator; the controller
// counts oscillator cycles, so a slower oscillator blinks slower.
namespace CursorBlink {

inline constexpr double PhaseMsAt250kHz = 409.6;

double phaseMs(int oscillatorKhz);

// Whether the all-dots block is shown elapsedMs after the blink started:
// the block phase comes first.
bool blockShown(std::int64_t elapsedMs, int oscillatorKhz);

} // namespace CursorBlink
