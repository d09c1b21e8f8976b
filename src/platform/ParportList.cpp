/*
 * Turns the kernel's directory of parallel ports into a sorted list of port numbers and base
 * addresses. listParports walks the directory, lets portNumber judge each name and
 * parseBaseAddress each file, and drops an entry that either of them refuses.
 */
#include "platform/ParportList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr std::string_view Prefix = "parport";

// The N of "parportN", or -1 for any other name (also "default").
int portNumber(const std::string &name)
{
    // At least one and at most four digits may follow the prefix, which keeps the sum below far
    // from overflowing an int: "parport12" gives 12, "parport" and "parport12345" give -1.
    if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0 ||
        name.size() > Prefix.size() + 4)
        return -1;
    int number = 0;
    for (std::size_t i = Prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

} // namespace

std::uint16_t parseBaseAddress(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    unsigned long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        value = value * 10 + unsigned(text[i] - '0');
        // Checked after every digit, so value never grows past 655359 however long the text is.
        // Reading stops at the first non-digit: "888 1912" gives 888, which is 0x378.
        if (value > 0xFFFF)
            return 0;
    }
    return digits ? std::uint16_t(value) : 0;
}

std::vector<ParportEntry> listParports(const std::string &procRoot)
{
    std::vector<ParportEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator dir(procRoot, error);
    // A missing procRoot sets error and yields an empty list; an error during the walk ends it and
    // keeps the entries found so far.
    for (; !error && dir != std::filesystem::directory_iterator(); dir.increment(error)) {
        const int number = portNumber(dir->path().filename().string());
        if (number < 0)
            continue;
        // A file that cannot be opened reads as empty text, which parses to 0 and so drops the
        // entry.
        std::ifstream file(dir->path() / "base-addr");
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        const std::uint16_t base = parseBaseAddress(text);
        if (base != 0)
            entries.push_back({number, base});
    }
    // Directory iteration has no defined order.
    std::sort(entries.begin(), entries.end(),
              [](const ParportEntry &a, const ParportEntry &b) { return a.number < b.number; });
    return entries;
}
