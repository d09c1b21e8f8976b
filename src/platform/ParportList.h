#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The parallel ports that the kernel's parport driver lists under
// /proc/sys/dev/parport: one directory parportN per port, whose base-addr
// file starts with the base I/O address in decimal.
struct ParportEntry {
    int number;         // the N of parportN and of /dev/parportN
    std::uint16_t base; // first number of base-addr
};

// Reads the entries under procRoot, sorted by number. Only directories named
// "parport" followed by decimal digits count; an entry whose base-addr is
// missing or does not start with a number in 1..0xFFFF is left out.
std::vector<ParportEntry> listParports(const std::string &procRoot);

// Parses the first decimal number of a base-addr file's text; 0 when there
// is none or it does not fit an I/O address.
std::uint16_t parseBaseAddress(const std::string &text);
