#include "sim/LcdBoard.h"

void LcdBoard::portWritten(Register, std::uint8_t data, std::uint8_t control, std::uint64_t timeUs)
{
    if (const auto latch = m_latch.update(data, control))
        m_controller.latch(latch->isData, latch->value | m_unconnected, timeUs);
}
