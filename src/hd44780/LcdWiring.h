#pragma once

#include <cstdint>
#include <optional>

// How the LCD module hangs on a parallel port: DB0-DB7 on the data register,
// E and RS on the control register, R/W tied low. The controller takes the
// byte on the data lines when E falls.
namespace LcdWiring {

// Offsets of the port's registers from its base.
enum Register { Data = 0, Status = 1, Control = 2 };

// E: control bit 2 on pin 16, which the port does not invert.
inline constexpr std::uint8_t EnableBit = 0x04;
inline constexpr int EnablePinNumber = 16;
// RS: control bit 3 on pin 17, which the port inverts, so RS is high (data)
// when the bit is 0.
inline constexpr std::uint8_t SelectBit = 0x08;
inline constexpr int SelectPinNumber = 17;

// The level of E and of RS for a control register value.
constexpr bool enablePin(std::uint8_t control)
{
    return (control & EnableBit) != 0;
}
constexpr bool selectPin(std::uint8_t control)
{
    return (control & SelectBit) == 0;
}

// A byte the controller took: data when RS was high, else an instruction.
struct Latch {
    bool isData;
    std::uint8_t value;
};

// Follows E on one port and reports the byte latched when it falls.
class LatchDetector {
public:
    // Call after each write with what the data and control registers hold
    // then. Runs for every port write, so E unchanged costs one compare.
    std::optional<Latch> update(std::uint8_t data, std::uint8_t control)
    {
        const bool enable = enablePin(control);
        if (enable == m_enable)
            return std::nullopt;
        m_enable = enable;
        if (enable)
            return std::nullopt;
        return Latch{selectPin(control), data};
    }

    bool enableHigh() const { return m_enable; }

private:
    bool m_enable = false;
};

} // namespace LcdWiring
