#pragma once

#include "platform/I2cBus.h"
#include "platform/I2cDevCalls.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// An I2C bus through the kernel's i2c-dev driver (/dev/i2c-N): a Raspberry
// Pi's own bus, or a USB adapter (MCP2221, CH341, FT232H). Each write is one
// write() of all its bytes, so one START ... STOP transfer; the target
// address is set only when it changes.
class I2cDevBus : public I2cBus {
public:
    enum class Step { Address, Transfer };
    enum class Answer { Present, Absent, Failed };

    // Opens the device node for reading and writing; nothing, with errno's
    // value in *error, when it cannot be opened.
    static std::unique_ptr<I2cDevBus> open(const std::string &path, const I2cDevCalls &calls,
                                           int *error);
    ~I2cDevBus() override;
    I2cDevBus(const I2cDevBus &) = delete;
    I2cDevBus &operator=(const I2cDevBus &) = delete;

    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override;
    // Whether a device acknowledges address, found by reading one byte from
    // it as i2cdetect -r does. Nothing is written: a PCF8574 just returns the
    // state of its pins.
    Answer probe(std::uint8_t address);

    std::string lastError() const override;
    std::string name() const override { return m_path; }
    // Opens the device node again: a USB adapter plugged back in is a new
    // device behind the same name. Keeps the old one when that fails.
    void reconnect() override;

    // Where the last failure came, with its errno (0 for a short transfer),
    // and what went wrong without the bus's name: "Permission denied".
    Step failedStep() const { return m_failedStep; }
    int failedErrno() const { return m_failedErrno; }
    std::string lastReason() const { return m_reason; }

private:
    I2cDevBus(std::string path, int fd, const I2cDevCalls &calls);
    bool select(std::uint8_t address);
    void fail(Step step, int error, std::uint8_t address, std::string reason = {});

    std::string m_path;
    int m_fd;
    I2cDevCalls m_calls;
    int m_address = -1; // none set yet, or unknown after a failed set
    bool m_noAnswer = false;
    std::uint8_t m_failedAddress = 0;
    Step m_failedStep = Step::Transfer;
    int m_failedErrno = 0;
    std::string m_reason;
};

// "0x27", as every message writes an address.
std::string i2cAddressText(std::uint8_t address);
// Whether errno after a transfer means that nothing acknowledged the address.
bool i2cNoAnswer(int error);
