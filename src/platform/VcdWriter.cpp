/*
 * Turns register values into Value Change Dump text and remembers the last value of each register
 * in m_values. start() must come first: it declares the variables and dumps the snapshot that
 * change() compares with. change() then returns lines only for what differs, and finish() adds a
 * last timestamp. The append helpers write the single lines, and identifier() ties a declaration
 * to its later values.
 */
#include "platform/VcdWriter.h"

#include <cstdio>

namespace {

// Variables of one port, in the order of their identifiers.
enum Variable { DataVector, D0, E = D0 + 8, RS, ControlVector, StatusVector, VariableCount };

// One printable character per variable; letters only, so that no identifier
// can be mistaken for a keyword ($) or a timestamp (#) by a lax reader.
constexpr char IdentifierChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Three ports of 13 variables need 39 of the 52 letters; an addition that no longer fits stops the
// build.
static_assert(sizeof IdentifierChars - 1 >= VariableCount * ParallelPort::Bases.size());

// Each port owns a run of VariableCount letters: E of port 1 is 13 + 9 = 22, the letter W.
char identifier(int port, int variable)
{
    return IdentifierChars[port * VariableCount + variable];
}

// Writes all eight digits, highest bit first: 0x05 with identifier A becomes "b00000101 A". The 12
// characters fill the array exactly and leave no terminating null, hence the append with a length.
void appendVector(std::string *out, std::uint8_t value, char id)
{
    char text[12] = "b";
    for (int bit = 0; bit < 8; ++bit)
        text[1 + bit] = (value & (0x80 >> bit)) ? '1' : '0';
    text[9] = ' ';
    text[10] = id;
    text[11] = '\n';
    out->append(text, sizeof text);
}

void appendBit(std::string *out, bool level, char id)
{
    out->push_back(level ? '1' : '0');
    out->push_back(id);
    out->push_back('\n');
}

void appendVar(std::string *out, int width, char id, const char *name)
{
    char line[64];
    const int n = std::snprintf(line, sizeof line, "$var wire %d %c %s $end\n", width, id, name);
    out->append(line, std::size_t(n));
}

void appendScope(std::string *out, int port)
{
    char line[48];
    const int n = std::snprintf(line, sizeof line, "$scope module port%X $end\n",
                                ParallelPort::Bases[std::size_t(port)]);
    out->append(line, std::size_t(n));
    appendVar(out, 8, identifier(port, DataVector), "data [7:0]");
    for (int bit = 0; bit < 8; ++bit) {
        const char name[3] = {'D', char('0' + bit), '\0'};
        appendVar(out, 1, identifier(port, D0 + bit), name);
    }
    appendVar(out, 1, identifier(port, E), "E");
    appendVar(out, 1, identifier(port, RS), "RS");
    appendVar(out, 8, identifier(port, ControlVector), "control [7:0]");
    appendVar(out, 8, identifier(port, StatusVector), "status [7:0]");
    out->append("$upscope $end\n");
}

// The vector is written whole, the wires only where before and after differ: 0x0F to 0x0E gives
// the vector and D0 as 0. With all set, every wire is written whatever before holds, as the first
// dump needs.
void appendData(std::string *out, int port, std::uint8_t before, std::uint8_t after, bool all)
{
    appendVector(out, after, identifier(port, DataVector));
    for (int bit = 0; bit < 8; ++bit) {
        const std::uint8_t mask = std::uint8_t(1 << bit);
        if (all || ((before ^ after) & mask))
            appendBit(out, after & mask, identifier(port, D0 + bit));
    }
}

// E and RS are compared as pin levels, so a control change that leaves both pins as they were
// yields only the vector.
void appendControl(std::string *out, int port, std::uint8_t before, std::uint8_t after, bool all)
{
    if (all || ParallelPort::enablePin(before) != ParallelPort::enablePin(after))
        appendBit(out, ParallelPort::enablePin(after), identifier(port, E));
    if (all || ParallelPort::selectPin(before) != ParallelPort::selectPin(after))
        appendBit(out, ParallelPort::selectPin(after), identifier(port, RS));
    appendVector(out, after, identifier(port, ControlVector));
}

} // namespace

std::string VcdWriter::start(const std::string &date, const std::string &version,
                             const Snapshot &initial)
{
    m_values = initial;
    m_time = 0;
    std::string out;
    out += "$date\n\t" + date + "\n$end\n";
    out += "$version\n\t" + version + "\n$end\n";
    out += "$comment\n\tParallel port registers as written and read by the program. "
           "E is pin 16 (control bit 2), RS is pin 17 (control bit 3, inverted by the "
           "port).\n$end\n";
    out += "$timescale 1 us $end\n";
    for (int port = 0; port < int(m_values.size()); ++port)
        appendScope(&out, port);
    // The values that follow belong to time 0, which is why m_time starts at 0 and stamp() does
    // not repeat it.
    out += "$enddefinitions $end\n#0\n$dumpvars\n";
    for (int port = 0; port < int(m_values.size()); ++port) {
        const Registers &r = m_values[std::size_t(port)];
        appendData(&out, port, r.data, r.data, true);
        appendControl(&out, port, r.control, r.control, true);
        appendVector(&out, r.status, identifier(port, StatusVector));
    }
    out += "$end\n";
    return out;
}

// Writes a timestamp only when time has moved on. With m_time at 50, changes at 50 or 48 get no
// stamp and so count as happening at 50.
void VcdWriter::stamp(std::uint64_t time, std::string *out)
{
    if (time <= m_time)
        return;
    m_time = time;
    *out += '#' + std::to_string(time) + '\n';
}

std::string VcdWriter::change(std::uint64_t time, int port, ParallelPort::Register reg,
                              std::uint8_t value)
{
    Registers &r = m_values[std::size_t(port)];
    std::uint8_t &held = reg == ParallelPort::Data     ? r.data
                         : reg == ParallelPort::Status ? r.status
                                                       : r.control;
    // Returns before stamp(), so an unchanged value leaves no bare timestamp and does not move
    // m_time.
    if (held == value)
        return {};
    const std::uint8_t before = held;
    held = value;
    std::string out;
    stamp(time, &out);
    if (reg == ParallelPort::Data)
        appendData(&out, port, before, value, false);
    else if (reg == ParallelPort::Control)
        appendControl(&out, port, before, value, false);
    else
        appendVector(&out, value, identifier(port, StatusVector));
    return out;
}

std::string VcdWriter::finish(std::uint64_t time)
{
    std::string out;
    // With the last stamp at 50, a finish at 50 or earlier is written as 51, since stamp() would
    // drop it.
    stamp(time > m_time ? time : m_time + 1, &out);
    return out;
}
