#pragma once

#include "platform/MonotonicClock.h"
#include "platform/PortIo.h"
#include "platform/PortObserver.h"

#include <cstdint>
#include <vector>

// Passes every access on to the port it wraps, then shows it to each observer
// with one reading of the clock, so that all observers agree on its time.
// The program makes one around its port at start-up; traces and recorders
// attach to it while it runs.
class ObservedPortIo : public PortIo {
public:
    ObservedPortIo(PortIo &inner, MicrosClock clock);

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;
    void portChosen() override { m_inner.portChosen(); }

    // The port behind, for a look that no observer should see.
    PortIo &inner() const { return m_inner; }
    std::uint64_t now() const { return m_clock(); }

    // Not from inside portAccessed.
    void addObserver(PortObserver *observer);
    void removeObserver(PortObserver *observer);

private:
    void tell(PortAccess::Kind kind, std::uint16_t address, std::uint8_t value);

    PortIo &m_inner;
    MicrosClock m_clock;
    std::vector<PortObserver *> m_observers;
};
