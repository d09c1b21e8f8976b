#pragma once

#include "platform/PortIo.h"
#include "platform/PpdevPortIo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One way of reaching the parallel ports, opened.
struct OpenedPort {
    std::unique_ptr<PortIo> io; // null when the backend could not be opened
    std::string description;    // what was opened, for the user
    std::string error;          // why not, when io is null
    std::vector<std::string> notes;
};

// A backend by name with the way to open it; automatic is true when the
// choice is the program's rather than the user's.
struct PortBackendOpener {
    std::string name;
    std::function<OpenedPort(bool automatic)> open;
};

// The name that lets the program choose.
inline constexpr const char *AutomaticBackend = "auto";

// The chosen backend, by one of the names of portBackendNames().
struct PortBackend {
    std::string name;
    std::unique_ptr<PortIo> io;     // null when the requested backend failed
    std::string error;              // one line naming the device and the reason
    std::vector<std::string> notes; // lines for stderr: what was taken and why
};

// Opens the backend named requested. "auto" tries the openers in order and
// takes the first that opens, noting why it passed over the ones before.
PortBackend choosePortBackend(const std::string &requested,
                              const std::vector<PortBackendOpener> &openers);

// The system's real ports in the order that auto tries them: ppdev, direct
// (only where a port answers, when chosen automatically). The program adds
// the simulated port, and the bridge on the user's word, after them.
std::vector<PortBackendOpener> systemPortBackends(const PpdevPortIo::Paths &paths = {});

// Every name the user may give: AutomaticBackend first, then the openers'
// names in the order that it tries them.
std::vector<std::string> portBackendNames(const std::vector<PortBackendOpener> &openers);
