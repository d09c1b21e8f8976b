#include "platform/DeviceNodes.h"

#include <cctype>
#include <cerrno>

namespace DeviceNodes {

int number(const std::string &path, std::string_view prefix)
{
    if (!path.starts_with(prefix))
        return -1;
    const std::string_view digits = std::string_view(path).substr(prefix.size());
    // Five digits are more devices than any machine has, and keep the number
    // well inside an int.
    if (digits.empty() || digits.size() > 5)
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool missing(int error)
{
    return error == ENOENT || error == ENODEV || error == ENXIO;
}

} // namespace DeviceNodes
