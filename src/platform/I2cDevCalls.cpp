/*
 * Fills I2cDevCalls with thin wrappers round the system's calls and with two lookups, one in /dev
 * for the nodes and one in sysfs for an adapter's name. The wrappers leave errno as the call set
 * it, while the lookups show trouble only as an empty or shorter result.
 */
#include "platform/I2cDevCalls.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/i2c-dev.h>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace {

std::vector<std::string> devI2cNodes()
{
    std::vector<std::string> paths;
    std::error_code error;
    std::filesystem::directory_iterator dir("/dev", error);
    // The error_code forms do not throw: an unreadable /dev gives an empty list, and an error
    // midway keeps the paths found so far.
    for (; !error && dir != std::filesystem::directory_iterator(); dir.increment(error)) {
        if (dir->path().filename().string().starts_with("i2c-"))
            paths.push_back(dir->path().string());
    }
    return paths;
}

std::string sysfsAdapterName(const std::string &path)
{
    const std::string node = std::filesystem::path(path).filename().string();
    std::ifstream file("/sys/class/i2c-dev/" + node + "/name");
    std::string name;
    // A missing file leaves name empty.
    std::getline(file, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r'))
        name.pop_back();
    return name;
}

} // namespace

I2cDevCalls::I2cDevCalls()
    : open([](const std::string &path, int flags) { return ::open(path.c_str(), flags); })
    , close([](int fd) { return ::close(fd); })
    , setAddress([](int fd, unsigned address) {
        // Never I2C_SLAVE_FORCE: an address a kernel driver holds stays its.
        return ::ioctl(fd, I2C_SLAVE, static_cast<unsigned long>(address));
    })
    , read([](int fd, void *buffer, std::size_t count) { return ::read(fd, buffer, count); })
    , write(
          [](int fd, const void *buffer, std::size_t count) { return ::write(fd, buffer, count); })
    , busPaths(devI2cNodes)
    , adapterName(sysfsAdapterName)
{}
