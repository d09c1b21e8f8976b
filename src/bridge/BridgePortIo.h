#pragma once

#include "bridge/BridgeChannel.h"
#include "bridge/BridgeFrame.h"
#include "platform/PortIo.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A parallel port stood in for by the bridge firmware on a microcontroller
// at the end of a serial line. It answers at every port base, as there is
// one board. Writes and pauses are queued and go out in runs that the device
// carries out by its own clock, so USB latency never shortens a pause; a run
// goes out at a pause of a millisecond or more, when a frame is full, at a
// read of the status register, by flush(), and at the next turn of the
// event loop, so that writes without pauses do not wait for a read. The data
// and control registers read back what was written, as the device holds just
// that; the status register is read from the device's inputs.
class BridgePortIo : public PortIo {
public:
    struct Identity {
        int version = 0;
        int bufferSize = 0; // bytes the device takes ahead of its work
        std::string name;
    };
    using OpenChannel = std::function<std::unique_ptr<BridgeChannel>(std::string *error)>;
    using FailureReport = std::function<void(const std::string &message)>;
    // An I2C write that the board could not make: the outcome
    // (BRIDGE_I2C_ADDRESS_NACK ...), the bytes acknowledged before it, and
    // the address written to.
    struct I2cFailure {
        std::uint8_t outcome = 0;
        std::uint8_t acked = 0;
        std::uint8_t address = 0;
    };
    using I2cFailureHeard = std::function<void(const I2cFailure &failure)>;

    static constexpr int DefaultAnswerTimeoutMs = 2000;

    // device names the line in messages.
    BridgePortIo(std::string device, OpenChannel open,
                 int answerTimeoutMs = DefaultAnswerTimeoutMs);
    ~BridgePortIo() override;

    // Opens the line and shakes hands; false with one line saying why.
    bool connect(std::string *error);
    const Identity &identity() const { return m_identity; }
    // How many times the line has been opened and greeted: the board starts
    // afresh each time, its I2C master off.
    int connections() const { return m_connections; }
    const std::string &device() const { return m_device; }
    // Told once for each loss of the device; from then on writes go nowhere
    // and reads give 0xFF, until portChosen() finds the device again.
    void setFailureReport(FailureReport report) { m_report = std::move(report); }
    bool failed() const { return !m_channel; }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;
    void portChosen() override;

    // A pause that the device carries out between the writes around it.
    void pause(std::uint32_t microseconds);
    // Sends what is queued without waiting for the device.
    void flush();
    // Sends what is queued and waits until the device has done all of it.
    bool finish();
    // Takes what the device has said so far, without waiting.
    void collect();

    // The board's I2C master, queued with the writes and pauses around it
    // (firmware of protocol version 2 on). The clock is BRIDGE_I2C_100KHZ or
    // BRIDGE_I2C_400KHZ; it also lets the board write again after a failure.
    bool hasI2c() const;
    void i2cClock(std::uint8_t clock);
    // One transfer; false, with nothing queued, for more bytes than a run
    // holds (MaxI2cWrite).
    bool i2cWrite(std::uint8_t address, std::span<const std::uint8_t> bytes);
    static const std::size_t MaxI2cWrite;
    // Told each failure the device reports; while set, the program's event
    // loop looks for the device's answers now and then, so that a failure
    // is heard without waiting for the next write.
    void setI2cFailureHeard(I2cFailureHeard heard) { m_i2cHeard = std::move(heard); }

private:
    struct InFlight {
        std::uint8_t seq;
        std::size_t size;
        std::uint64_t pauseMs;
    };

    bool handshake(std::string *error);
    void listenLater();
    void queue(std::span<const std::uint8_t> op, std::uint64_t pauseMs = 0);
    void queue(std::initializer_list<std::uint8_t> op, std::uint64_t pauseMs = 0)
    {
        queue(std::span(op.begin(), op.size()), pauseMs);
    }
    bool sendRun();
    bool send(const BridgeFrame &frame);
    // Waits until at most keep runs are unanswered.
    bool awaitRuns(std::size_t keep);
    bool take(const BridgeFrameReader::Result &result);
    // Closes the line and forgets what was under way on it.
    void dropLine();
    void fail(const std::string &reason);
    std::string said(const std::string &what) const;

    std::string m_device;
    OpenChannel m_open;
    int m_answerTimeoutMs;
    std::unique_ptr<BridgeChannel> m_channel;
    FailureReport m_report;
    I2cFailureHeard m_i2cHeard;
    Identity m_identity;
    int m_connections = 0;
    BridgeFrameReader m_reader;

    QObject m_context; // for the flush at the next turn of the event loop
    bool m_flushPending = false;
    bool m_listening = false;
    std::vector<std::uint8_t> m_ops; // the run being gathered
    std::uint64_t m_opsPauseMs = 0;
    std::deque<InFlight> m_inFlight;
    std::uint8_t m_seq = 0;
    std::optional<std::uint8_t> m_value; // the answer to the last read
    std::uint8_t m_data = 0;
    std::uint8_t m_control = 0;
};
