#pragma once

#include <string>
#include <string_view>
#include <vector>

// The device nodes the program opens by a name it was given, such as
// /dev/i2c-1 or /dev/gpiochip0: only the kernel's own nodes of one kind.
namespace DeviceNodes {

// N of prefix + N, or -1 for any other path.
int number(const std::string &path, std::string_view prefix);

// The paths that are nodes of prefix's kind, in the order of their numbers.
std::vector<std::string> inOrder(const std::vector<std::string> &paths, std::string_view prefix);

// An open() error that means the node or its device is not there.
bool missing(int error);

} // namespace DeviceNodes
