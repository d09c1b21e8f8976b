#pragma once

#include "platform/PortIo.h"

#include <array>
#include <cstdint>

class BusLog;

// A port that remembers every byte written at every address and logs the
// writes; reads return the last byte written there (or one set by the test)
// and are logged only when asked, so a polling monitor does not flood the log.
class RecordingPortIo : public PortIo {
public:
    explicit RecordingPortIo(BusLog &log)
        : m_log(log)
    {
        m_memory.fill(0);
    }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    void setValue(std::uint16_t address, std::uint8_t value) { m_memory[address] = value; }
    std::uint8_t value(std::uint16_t address) const { return m_memory[address]; }
    void setLogReads(bool on) { m_logReads = on; }

private:
    BusLog &m_log;
    std::array<std::uint8_t, 0x10000> m_memory;
    bool m_logReads = false;
};
