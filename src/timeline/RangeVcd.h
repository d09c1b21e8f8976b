#pragma once

#include <cstdint>
#include <string>

class BusRecorder;

// A stretch of the recording as a Value Change Dump, with the timeline's
// times: the registers as they stood at fromUs, then every access up to
// toUs, closed at toUs.
namespace RangeVcd {

std::string text(const BusRecorder &recorder, std::uint64_t fromUs, std::uint64_t toUs,
                 const std::string &date, const std::string &version);

} // namespace RangeVcd
