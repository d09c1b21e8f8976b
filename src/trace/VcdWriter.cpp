/*
 * Builds the dump text from register values and keeps what is needed to write differences only.
 * change marks the port as used, lets startOnce put the header in front of the first output,
 * compares the value with m_values, and stamps a time before the changed lines. header can be
 * built again at any later point, because it depends on m_initial and m_used and not on the values
 * that have moved on. begin has to come first, as it sets the values that changes are measured
 * against.
 */
#include "trace/VcdWriter.h"

#include <cstdio>

namespace {

// Variables of one port, in the order of their identifiers.
enum Variable { D0, E = D0 + 8, RS, DataRegister, ControlRegister, StatusRegister, VariableCount };

// One printable character per variable; letters only, so that no identifier
// can be mistaken for a keyword ($) or a timestamp (#) by a lax reader.
constexpr char IdentifierChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// sizeof counts the closing null, hence the - 1. VariableCount is 13, so the 52 letters are enough
// for four ports; a new variable or port must still fit.
static_assert(sizeof IdentifierChars - 1 >= VariableCount * ParallelPort::Bases.size());

char identifier(int port, int variable)
{
    // For example, E (8) of port 1 is index 1 * 13 + 8 = 21, the letter V.
    return IdentifierChars[port * VariableCount + variable];
}

// A real needs a space before its identifier, which a one-bit change must not have: data 255 on
// port 0 gives "r255 K", D0 going high gives "1A".
void appendRegister(std::string *out, std::uint8_t value, char id)
{
    *out += 'r' + std::to_string(value) + ' ' + id + '\n';
}

void appendBit(std::string *out, bool level, char id)
{
    out->push_back(level ? '1' : '0');
    out->push_back(id);
    out->push_back('\n');
}

void appendVar(std::string *out, const char *type, int width, char id, const std::string &prefix,
               const char *name)
{
    char line[80];
    const int n = std::snprintf(line, sizeof line, "$var %s %d %c %s%s $end\n", type, width, id,
                                prefix.c_str(), name);
    // n is the length the whole line needs, even if the buffer were shorter, so names must stay
    // short enough for the line to fit in 80 bytes.
    out->append(line, std::size_t(n));
}

void appendScope(std::string *out, int port, bool prefixed)
{
    const unsigned base = ParallelPort::Bases[std::size_t(port)];
    char text[48];
    std::snprintf(text, sizeof text, "LPT%X_", base);
    // The prefix is copied out here because text is reused for the scope line next.
    const std::string prefix = prefixed ? text : "";
    std::snprintf(text, sizeof text, "$scope module port%X $end\n", base);
    *out += text;
    for (int bit = 0; bit < 8; ++bit) {
        const char name[3] = {'D', char('0' + bit), '\0'};
        appendVar(out, "wire", 1, identifier(port, D0 + bit), prefix, name);
    }
    appendVar(out, "wire", 1, identifier(port, E), prefix, "E");
    appendVar(out, "wire", 1, identifier(port, RS), prefix, "RS");
    appendVar(out, "real", 64, identifier(port, DataRegister), prefix, "data");
    appendVar(out, "real", 64, identifier(port, ControlRegister), prefix, "control");
    appendVar(out, "real", 64, identifier(port, StatusRegister), prefix, "status");
    out->append("$upscope $end\n");
}

// With all set, every data line is written, as the initial values need; otherwise just the bits
// that differ. From 0x41 to 0x43 the exclusive or is 0x02, so D1 alone is written, followed by the
// register as "r67".
void appendData(std::string *out, int port, std::uint8_t before, std::uint8_t after, bool all)
{
    for (int bit = 0; bit < 8; ++bit) {
        const std::uint8_t mask = std::uint8_t(1 << bit);
        if (all || ((before ^ after) & mask))
            appendBit(out, after & mask, identifier(port, D0 + bit));
    }
    appendRegister(out, after, identifier(port, DataRegister));
}

void appendControl(std::string *out, int port, std::uint8_t before, std::uint8_t after, bool all)
{
    if (all || ParallelPort::enablePin(before) != ParallelPort::enablePin(after))
        appendBit(out, ParallelPort::enablePin(after), identifier(port, E));
    if (all || ParallelPort::selectPin(before) != ParallelPort::selectPin(after))
        appendBit(out, ParallelPort::selectPin(after), identifier(port, RS));
    // Written even if neither pin moved, so a change in the other control bits still shows in the
    // trace.
    appendRegister(out, after, identifier(port, ControlRegister));
}

} // namespace

void VcdWriter::begin(const std::string &date, const std::string &version, const Snapshot &initial)
{
    m_date = date;
    m_version = version;
    // m_initial stays as it is for the header's values at time 0, while m_values follows the
    // accesses.
    m_initial = initial;
    m_values = initial;
    m_used = {};
    m_started = false;
    m_outdated = false;
    m_headerSize = 0;
    m_time = 0;
    m_changedNow = false;
}

// The changes in the body name variables by identifier, which depends on port and variable alone.
// A rebuilt header can therefore add a port, or give the wire names prefixes, without the body
// having to change.
std::string VcdWriter::header() const
{
    int usedCount = 0;
    for (bool used : m_used)
        usedCount += used;
    std::string out;
    out += "$date\n\t" + m_date + "\n$end\n";
    out += "$version\n\t" + m_version + "\n$end\n";
    out += "$comment\n\tParallel port registers as written and read by the program. "
           "E is pin 16 (control bit 2), RS is pin 17 (control bit 3, inverted by the "
           "port).\n$end\n";
    out += "$timescale 1 us $end\n";
    for (int port = 0; port < int(m_used.size()); ++port) {
        if (m_used[std::size_t(port)])
            appendScope(&out, port, usedCount > 1);
    }
    out += "$enddefinitions $end\n#0\n$dumpvars\n";
    for (int port = 0; port < int(m_used.size()); ++port) {
        if (!m_used[std::size_t(port)])
            continue;
        const Registers &r = m_initial[std::size_t(port)];
        appendData(&out, port, r.data, r.data, true);
        appendControl(&out, port, r.control, r.control, true);
        appendRegister(&out, r.status, identifier(port, StatusRegister));
    }
    out += "$end\n";
    return out;
}

std::string VcdWriter::startOnce()
{
    if (m_started)
        return {};
    m_started = true;
    std::string out = header();
    // Not updated when a later header() grows: these are the bytes at the start of the output that
    // a new header has to replace.
    m_headerSize = out.size();
    // Nothing may change at the time of the initial values.
    m_changedNow = true;
    return out;
}

void VcdWriter::stamp(std::uint64_t time, std::string *out)
{
    // Without a new timestamp, the lines that follow belong to the last one written.
    if (time <= m_time)
        return;
    m_time = time;
    m_changedNow = false;
    *out += '#' + std::to_string(time) + '\n';
}

std::string VcdWriter::change(std::uint64_t time, int port, ParallelPort::Register reg,
                              std::uint8_t value)
{
    // Marked before startOnce, so that the first port accessed is already in the header; a port
    // that turns up once m_started is set makes that header outdated.
    if (!m_used[std::size_t(port)]) {
        m_used[std::size_t(port)] = true;
        m_outdated = m_outdated || m_started;
    }
    std::string out = startOnce();
    std::uint8_t &held = m_values[std::size_t(port)].at(reg);
    // On the first access out holds the header even if the value is unchanged.
    if (held == value)
        return out;
    const std::uint8_t before = held;
    held = value;
    // Writes closer than a microsecond (E up and down with no pause between,
    // the byte put out just after E fell) each get the next one: a logic
    // analyser samples the lines and would lose a pulse or the order.
    stamp(m_changedNow && time <= m_time ? m_time + 1 : time, &out);
    // Set after stamp, which clears it on a new time. Three changes all reported at 100 thus come
    // out at #100, #101 and #102, and one reported at time 0 comes out at #1.
    m_changedNow = true;
    if (reg == ParallelPort::Data)
        appendData(&out, port, before, value, false);
    else if (reg == ParallelPort::Control)
        appendControl(&out, port, before, value, false);
    else
        appendRegister(&out, value, identifier(port, StatusRegister));
    return out;
}

std::string VcdWriter::finish(std::uint64_t time)
{
    std::string out = startOnce();
    // The time passed is above m_time in both cases, so stamp does write a line: with the last
    // change at 102, finish(100) gives #103.
    stamp(time > m_time ? time : m_time + 1, &out);
    return out;
}
