#pragma once

#include "platform/PortIo.h"

#include <cstdint>
#include <string>

// The three standard parallel ports by raw x86 port instructions (inb,
// outb), after ioperm has opened their register ranges to the process. That
// needs the CAP_SYS_RAWIO capability (root), bypasses the kernel's drivers,
// and exists on x86 only. An address outside the three ranges is never
// touched: writes are dropped and reads give 0xFF.
class DirectPortIo : public PortIo {
public:
    DirectPortIo() = default;
    ~DirectPortIo() override;
    DirectPortIo(const DirectPortIo &) = delete;
    DirectPortIo &operator=(const DirectPortIo &) = delete;

    // Asks for the three ranges; on failure error is one line naming the
    // ports and the reason.
    bool open(std::string *error);
    // That line for the errno of ioperm, with the remedy that fits it.
    static std::string refusal(int error);

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

private:
    bool m_open = false;
};

// Whether a port answers at base: its data register reads back two test
// patterns written to it (an empty bus reads 0xFF). The register's byte is
// put back afterwards; the control lines are not touched, so an LCD on the
// port latches nothing.
bool dataRegisterAnswers(PortIo &io, std::uint16_t base);
