/*
 * Converts between the comma-separated PIN=LINE text and a GpioLines, and checks the outcome.
 * parseGpioLines starts from the defaults, lets slot() find the field behind each name and
 * overwrites it, so the text has to name only what differs. Its closing check walks pins(), the
 * same list gpioLinesText prints, so a pin without a line takes part in neither. missingGpioLines
 * is a separate check for a caller that wants the 8-bit wiring.
 */
#include "platform/GpioLines.h"

#include <algorithm>
#include <charconv>

namespace {

// A GPIO chip has at most a few hundred lines; four digits leave room.
constexpr int MaxLine = 9999;

// The pointer leads into lines itself, so the caller sets the field through it. A name such as
// "d8" or "D4" matches nothing and gives null.
int *slot(GpioLines &lines, std::string_view name)
{
    if (name == "rs")
        return &lines.rs;
    if (name == "e")
        return &lines.e;
    if (name == "rw")
        return &lines.rw;
    if (name.size() == 2 && name[0] == 'd' && name[1] >= '0' && name[1] <= '7')
        return &lines.d[std::size_t(name[1] - '0')];
    return nullptr;
}

std::optional<int> lineNumber(std::string_view text)
{
    int number = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Each test catches a different input: "12x" stops short of the end, an empty text or
    // 99999999999 sets status, and "-5" parses well but is negative.
    if (status != std::errc() || end != text.data() + text.size() || number < 0 || number > MaxLine)
        return std::nullopt;
    return number;
}

} // namespace

bool GpioLines::eightDataLines() const
{
    for (std::size_t bit = 0; bit < 4; ++bit) {
        if (d[bit] == None)
            return false;
    }
    return true;
}

std::vector<GpioLines::Pin> GpioLines::pins() const
{
    std::vector<Pin> list{{"rs", rs}, {"e", e}};
    if (rw != None)
        list.push_back({"rw", rw});
    for (std::size_t bit = 0; bit < d.size(); ++bit) {
        if (d[bit] != None)
            list.push_back({"d" + std::to_string(bit), d[bit]});
    }
    return list;
}

std::optional<GpioLines> parseGpioLines(std::string_view text, std::string *error)
{
    GpioLines lines;
    std::size_t start = 0;
    // The last item puts start at size + 1, which ends the loop. After a trailing comma start
    // equals size, so one more, empty item is read and refused. An empty text skips the loop and
    // yields the defaults.
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        int *line = slot(lines, name);
        if (equals == std::string_view::npos || !line) {
            *error = "'" + std::string(item) +
                     "' is not PIN=LINE with PIN one of rs, e, rw, d0 to d7 (as in "
                     "rs=25,e=24,d4=23)";
            return std::nullopt;
        }
        const std::string_view value = item.substr(equals + 1);
        // Only rw may go without a line; "e=" falls through to lineNumber, which refuses the empty
        // value.
        if (value.empty() && name == "rw") {
            *line = GpioLines::None;
            continue;
        }
        const std::optional<int> number = lineNumber(value);
        if (!number) {
            *error = "'" + std::string(item) + "': a line is a number from 0 to " +
                     std::to_string(MaxLine);
            return std::nullopt;
        }
        *line = *number;
    }
    const std::vector<GpioLines::Pin> pins = lines.pins();
    // Compared only once all items are in, so "rs=24,e=25" can swap the two defaults, while
    // "rs=24" alone is refused because e is still on 24.
    for (std::size_t i = 0; i < pins.size(); ++i) {
        for (std::size_t j = i + 1; j < pins.size(); ++j) {
            if (pins[i].line == pins[j].line) {
                *error = pins[i].name + " and " + pins[j].name + " are both on line " +
                         std::to_string(pins[i].line);
                return std::nullopt;
            }
        }
    }
    return lines;
}

std::string missingGpioLines(const GpioLines &lines, bool eightBitWiring)
{
    if (!eightBitWiring || lines.eightDataLines())
        return {};
    std::string missing;
    for (std::size_t bit = 0; bit < 4; ++bit) {
        if (lines.d[bit] == GpioLines::None)
            missing += (missing.empty() ? "d" : ", d") + std::to_string(bit);
    }
    return "the 8-bit wiring needs lines for d0 to d3 as well; --gpio does not name " + missing +
           " (as in --gpio=d0=5,d1=6,d2=13,d3=19)";
}

std::string gpioLinesText(const GpioLines &lines)
{
    std::string text;
    for (const GpioLines::Pin &pin : lines.pins())
        text += (text.empty() ? "" : ",") + pin.name + "=" + std::to_string(pin.line);
    return text;
}
