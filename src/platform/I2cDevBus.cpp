/*
 * Carries I2C transfers over an i2c-dev descriptor and remembers how the last failure came about.
 * write() and probe() first go through select(), which points the descriptor at the address, and
 * pass failures to fail(), which fills the fields behind lastError() and the getters. A success
 * leaves those fields as they were, so they tell something only right after a failed call.
 * m_address mirrors the address set on the current descriptor and has to be dropped with it.
 */
#include "platform/I2cDevBus.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

std::string i2cAddressText(std::uint8_t address)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(address));
    return text;
}

bool i2cNoAnswer(int error)
{
    // Adapters disagree on how they report a missing acknowledge: most say
    // ENXIO or EREMOTEIO, some only EIO.
    return error == ENXIO || error == EREMOTEIO || error == EIO;
}

std::unique_ptr<I2cDevBus> I2cDevBus::open(const std::string &path, const I2cDevCalls &calls,
                                           int *error)
{
    const int fd = calls.open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return nullptr;
    }
    *error = 0;
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<I2cDevBus>(new I2cDevBus(path, fd, calls));
}

I2cDevBus::I2cDevBus(std::string path, int fd, const I2cDevCalls &calls)
    : m_path(std::move(path))
    , m_fd(fd)
    , m_calls(calls)
{}

I2cDevBus::~I2cDevBus()
{
    m_calls.close(m_fd);
}

void I2cDevBus::reconnect()
{
    // The new node is opened before the old one is closed, so a failure leaves the present
    // descriptor in place.
    const int fd = m_calls.open(m_path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    m_calls.close(m_fd);
    m_fd = fd;
    // The new descriptor has no address set yet; with the old value kept, select() would skip the
    // call that sets it.
    m_address = -1;
}

void I2cDevBus::fail(Step step, int error, std::uint8_t address, std::string reason)
{
    m_failedStep = step;
    m_failedErrno = error;
    m_failedAddress = address;
    // Only a transfer can go unacknowledged; the same errno from setting the address stays an
    // ordinary failure.
    m_noAnswer = step == Step::Transfer && i2cNoAnswer(error);
    if (!reason.empty())
        m_reason = std::move(reason);
    else if (m_noAnswer)
        m_reason = "no device answers at " + i2cAddressText(address);
    else if (step == Step::Address && error == EBUSY)
        m_reason = i2cAddressText(address) + " is in use by a kernel driver";
    else if (step == Step::Address && (error == ENOTTY || error == EINVAL))
        m_reason = std::string("not an I2C bus (") + std::strerror(error) + ")";
    else
        m_reason = std::strerror(error);
}

bool I2cDevBus::select(std::uint8_t address)
{
    // Refused without a system call, so the address already set stays valid and m_address is kept.
    if (address > 0x7F) {
        fail(Step::Address, EINVAL, address,
             i2cAddressText(address) + " is not a 7-bit I2C address");
        return false;
    }
    if (m_address == address)
        return true;
    if (m_calls.setAddress(m_fd, address) != 0) {
        fail(Step::Address, errno, address);
        // Forces the next select() to set the address again, even if it is the one set before.
        m_address = -1;
        return false;
    }
    m_address = address;
    return true;
}

I2cBus::Result I2cDevBus::write(std::uint8_t address, std::span<const std::uint8_t> bytes)
{
    if (!select(address))
        return Result::Failed;
    // Succeeds without any transfer, so it doesn't show that a device is there.
    if (bytes.empty())
        return Result::Written;
    const ssize_t written = m_calls.write(m_fd, bytes.data(), bytes.size());
    if (written == ssize_t(bytes.size()))
        return Result::Written;
    if (written < 0) {
        fail(Step::Transfer, errno, address);
        return m_noAnswer ? Result::NoAnswer : Result::Failed;
    }
    // A short write sets no errno, so 0 is passed along with a ready-made reason; 0 also keeps the
    // failure from counting as no answer.
    fail(Step::Transfer, 0, address,
         "the adapter sent " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
             " bytes to " + i2cAddressText(address));
    return Result::Failed;
}

I2cDevBus::Answer I2cDevBus::probe(std::uint8_t address)
{
    if (!select(address))
        return Answer::Failed;
    std::uint8_t pins = 0;
    const ssize_t got = m_calls.read(m_fd, &pins, 1);
    if (got == 1)
        return Answer::Present;
    if (got < 0) {
        fail(Step::Transfer, errno, address);
        return m_noAnswer ? Answer::Absent : Answer::Failed;
    }
    fail(Step::Transfer, 0, address, "the adapter read nothing from " + i2cAddressText(address));
    return Answer::Failed;
}

std::string I2cDevBus::lastError() const
{
    if (m_reason.empty())
        return {};
    // The address is part of a no-answer reason, so the bus follows it; other reasons read
    // "/dev/i2c-1: 0x27 is in use by a kernel driver".
    if (m_noAnswer)
        return m_reason + " on " + m_path;
    return m_path + ": " + m_reason;
}
