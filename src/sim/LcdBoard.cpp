#include "sim/LcdBoard.h"

void LcdBoard::portWritten(Register, std::uint8_t data, std::uint8_t control, std::uint64_t timeUs)
{
    // Called for every port write, so the common case (E unchanged) returns
    // after one compare.
    const bool enable = (control & EnableBit) != 0;
    if (enable == m_enable)
        return;
    m_enable = enable;
    if (!enable)
        m_controller.latch((control & SelectBit) == 0, data, timeUs);
}
