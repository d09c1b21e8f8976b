#pragma once

#include "platform/I2cDevCalls.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

// i2c-dev buses at the system-call seam, for tests and benchmarks: buses by
// path, each with devices at addresses that latch the bytes written to them
// and read back their pins, as a PCF8574 does. It records every address set,
// read and write that reaches a device, and fails where a bus is told to. With a bus clock set it
// also takes the time such a transfer takes on the wire: START, the address
// byte and each data byte (9 bit times with the acknowledge), STOP.
class FakeI2cDev {
public:
    struct Bus {
        std::string adapter;                          // sysfs name; empty: none
        std::map<std::uint8_t, std::uint8_t> devices; // address -> pins, 0xFF at power-up
        int openErrno = 0;                            // open() fails with it
        int setAddressErrno = 0;                      // every I2C_SLAVE fails with it
        std::set<std::uint8_t> heldByDriver;          // I2C_SLAVE says EBUSY
        int absentErrno = ENXIO;                      // what a transfer to no device says
        int readErrno = 0;                            // every read fails with it
        int writeErrno = 0;        // writes fail with it once writesBeforeError have passed
        int writesBeforeError = 0; // counts the writes that reached a device
        long shortWrite = -1;      // when >= 0, what write() returns instead of the count
    };

    struct Event {
        enum Kind { SetAddress, Read, Write } kind;
        std::string bus;
        std::uint8_t address;
        std::vector<std::uint8_t> bytes; // those written, or the one read
        bool operator==(const Event &) const = default;
    };

    Bus &addBus(const std::string &path, const std::string &adapter = {})
    {
        Bus &bus = m_buses[path];
        bus.adapter = adapter;
        return bus;
    }
    Bus &bus(const std::string &path) { return m_buses.at(path); }

    std::vector<Event> events;      // what reached a device
    std::vector<std::string> opens; // every path open() was asked for
    int openCount() const { return int(m_open.size()); }

    // 100000 or 400000 for a standard or fast bus; 0 takes no time.
    void setBusClock(int hz, bool sleep = true)
    {
        m_clockHz = hz;
        m_sleep = sleep;
    }
    // The wire time of every transfer so far at the clock set.
    std::chrono::nanoseconds busTime() const { return m_busTime; }

    // The seam, bound to this fake: it must outlive every bus opened through it.
    I2cDevCalls calls()
    {
        I2cDevCalls calls;
        calls.open = [this](const std::string &path, int) { return open(path); };
        calls.close = [this](int fd) { return m_open.erase(fd) ? 0 : fail(EBADF); };
        calls.setAddress = [this](int fd, unsigned address) { return setAddress(fd, address); };
        calls.read = [this](int fd, void *buffer, std::size_t count) {
            return read(fd, static_cast<std::uint8_t *>(buffer), count);
        };
        calls.write = [this](int fd, const void *buffer, std::size_t count) {
            return write(fd, static_cast<const std::uint8_t *>(buffer), count);
        };
        calls.busPaths = [this] {
            std::vector<std::string> paths;
            for (const auto &[path, bus] : m_buses)
                paths.push_back(path);
            return paths;
        };
        calls.adapterName = [this](const std::string &path) {
            const auto found = m_buses.find(path);
            return found == m_buses.end() ? std::string() : found->second.adapter;
        };
        return calls;
    }

private:
    struct OpenFile {
        std::string path;
        std::uint8_t address = 0; // i2c-dev starts a client at 0
    };

    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    int open(const std::string &path)
    {
        opens.push_back(path);
        const auto found = m_buses.find(path);
        if (found == m_buses.end())
            return fail(ENOENT);
        if (found->second.openErrno)
            return fail(found->second.openErrno);
        const int fd = m_nextFd++;
        m_open[fd] = {path, 0};
        return fd;
    }

    int setAddress(int fd, unsigned address)
    {
        const auto file = m_open.find(fd);
        if (file == m_open.end())
            return fail(EBADF);
        const Bus &bus = m_buses.at(file->second.path);
        if (bus.setAddressErrno)
            return fail(bus.setAddressErrno);
        if (address > 0x7F)
            return fail(EINVAL);
        if (bus.heldByDriver.count(std::uint8_t(address)))
            return fail(EBUSY);
        file->second.address = std::uint8_t(address);
        events.push_back({Event::SetAddress, file->second.path, std::uint8_t(address), {}});
        return 0;
    }

    ssize_t read(int fd, std::uint8_t *buffer, std::size_t count)
    {
        const auto file = m_open.find(fd);
        if (file == m_open.end())
            return fail(EBADF);
        Bus &bus = m_buses.at(file->second.path);
        const std::uint8_t address = file->second.address;
        const auto device = bus.devices.find(address);
        if (bus.readErrno || device == bus.devices.end()) {
            takeBusTime(0); // the address byte went unacknowledged
            return fail(bus.readErrno ? bus.readErrno : bus.absentErrno);
        }
        takeBusTime(count);
        for (std::size_t i = 0; i < count; ++i)
            buffer[i] = device->second;
        events.push_back({Event::Read, file->second.path, address,
                          std::vector<std::uint8_t>(buffer, buffer + count)});
        return ssize_t(count);
    }

    ssize_t write(int fd, const std::uint8_t *buffer, std::size_t count)
    {
        const auto file = m_open.find(fd);
        if (file == m_open.end())
            return fail(EBADF);
        Bus &bus = m_buses.at(file->second.path);
        const std::uint8_t address = file->second.address;
        const auto device = bus.devices.find(address);
        const bool scriptedError = bus.writeErrno && bus.writesBeforeError <= 0;
        if (scriptedError || device == bus.devices.end()) {
            takeBusTime(0);
            return fail(scriptedError ? bus.writeErrno : bus.absentErrno);
        }
        takeBusTime(count);
        if (bus.writeErrno)
            --bus.writesBeforeError;
        if (count > 0)
            device->second = buffer[count - 1];
        events.push_back({Event::Write, file->second.path, address,
                          std::vector<std::uint8_t>(buffer, buffer + count)});
        return bus.shortWrite >= 0 ? ssize_t(bus.shortWrite) : ssize_t(count);
    }

    void takeBusTime(std::size_t bytes)
    {
        if (m_clockHz <= 0)
            return;
        const long long bits = 1 + 9 + 9 * (long long)bytes + 1;
        const std::chrono::nanoseconds length(bits * 1'000'000'000LL / m_clockHz);
        m_busTime += length;
        if (!m_sleep)
            return;
        // Sleep the bulk and spin the rest: a plain sleep overshoots by more
        // than a byte takes at 400 kHz.
        const auto end = std::chrono::steady_clock::now() + length;
        constexpr auto Spin = std::chrono::microseconds(100);
        if (length > Spin)
            std::this_thread::sleep_for(length - Spin);
        while (std::chrono::steady_clock::now() < end) {
        }
    }

    std::map<std::string, Bus> m_buses;
    std::map<int, OpenFile> m_open;
    int m_nextFd = 3;
    int m_clockHz = 0;
    bool m_sleep = true;
    std::chrono::nanoseconds m_busTime{0};
};
