#include "platform/DeviceNodes.h"

#include <algorithm>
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

std::vector<std::string> inOrder(const std::vector<std::string> &paths, std::string_view prefix)
{
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string &path : paths) {
        if (const int n = number(path, prefix); n >= 0)
            numbered.emplace_back(n, path);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> nodes;
    for (auto &[n, path] : numbered)
        nodes.push_back(std::move(path));
    return nodes;
}

bool missing(int error)
{
    return error == ENOENT || error == ENODEV || error == ENXIO;
}

} // namespace DeviceNodes
