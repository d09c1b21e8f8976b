/*
 * Plans the nibbles for one latched byte and remembers whether the last byte taken was a function
 * set. plan() changes nothing; taken() must follow once the byte is planned for sending, since it
 * decides whether the next function set gets the reset sequence.
 */
#include "wiring/FourBitProtocol.h"

#include "hd44780/Instruction.h"

bool FourBitProtocol::isFunctionSet(bool isData, std::uint8_t byte)
{
    return !isData && Instruction::kindOf(byte) == Instruction::Kind::FunctionSet;
}

std::uint8_t FourBitProtocol::fourBitFunctionSet(std::uint8_t byte)
{
    return std::uint8_t(byte & ~Instruction::EightBitDataBit);
}

FourBitProtocol::Plan FourBitProtocol::plan(bool isData, std::uint8_t byte) const
{
    Plan plan;
    plan.isData = isData;
    auto add = [&plan](std::uint8_t value, std::uint16_t waitBefore) {
        plan.nibbles[std::size_t(plan.count++)] = {std::uint8_t(value & 0x0F), waitBefore};
    };
    if (isFunctionSet(isData, byte)) {
        if (!m_inFunctionSetRun) {
            add(0x3, 0);
            add(0x3, FirstResetWaitUs);
            add(0x3, ResetWaitUs);
            add(0x2, ResetWaitUs);
        }
        // 0x38 becomes 0x28: the first of a run sends 3, 3, 3, 2, 2, 8, a later one 2, 8.
        byte = fourBitFunctionSet(byte);
        add(byte >> 4, m_inFunctionSetRun ? 0 : ResetWaitUs);
    } else {
        add(byte >> 4, 0);
    }
    add(byte, 0);
    return plan;
}

void FourBitProtocol::taken(bool isData, std::uint8_t byte)
{
    m_inFunctionSetRun = isFunctionSet(isData, byte);
}
