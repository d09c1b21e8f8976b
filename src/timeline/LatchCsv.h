#pragma once

#include <QString>

class LatchDecoder;

// The decoded latches held as comma-separated values, one row each under a
// header: time_s (the fall of E), rise_us, fall_us, kind (instruction or
// data), value (hex), meaning, executed (yes or no) and timing_failures (the
// names of the failed checks, separated by "; ").
namespace LatchCsv {

QString text(const LatchDecoder &decoder);

} // namespace LatchCsv
