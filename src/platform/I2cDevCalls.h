#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The system calls behind the i2c-dev buses, the real ones by default. Each
// reports a failure as the system does: -1 with errno set. Tests put a fake
// bus in their place.
struct I2cDevCalls {
    std::function<int(const std::string &path, int flags)> open;
    std::function<int(int fd)> close;
    // ioctl(fd, I2C_SLAVE, address): where the following reads and writes go.
    std::function<int(int fd, unsigned address)> setAddress;
    std::function<ssize_t(int fd, void *buffer, std::size_t count)> read;
    std::function<ssize_t(int fd, const void *buffer, std::size_t count)> write;
    // The /dev/i2c-* device nodes, in no particular order.
    std::function<std::vector<std::string>()> busPaths;
    // The adapter's name from sysfs ("bcm2835 (i2c@7e804000)"), empty when
    // there is none.
    std::function<std::string(const std::string &path)> adapterName;

    I2cDevCalls();
};
