#include "hd44780/Instruction.h"

namespace Instruction {

namespace {

// A row's place is its code bit, and its operand lies wholly below that bit:
// then the highest set bit alone picks the row.
constexpr bool setIsOrdered()
{
    for (std::size_t bit = 0; bit < Set.size(); ++bit) {
        const unsigned codeBit = 1u << bit;
        if (code(Set[bit].kind) != codeBit || Set[bit].operandBits >= codeBit)
            return false;
    }
    return true;
}
static_assert(setIsOrdered());

} // namespace

const Definition *definition(Kind kind)
{
    if (kind == Kind::None)
        return nullptr;
    return &Set[static_cast<std::size_t>(std::countr_zero(code(kind)))];
}

Execution executionOf(std::uint8_t byte)
{
    const Definition *row = definition(kindOf(byte));
    return row ? row->execution : Execution::Short;
}

std::uint8_t address(std::uint8_t byte)
{
    const Kind kind = kindOf(byte);
    if (kind != Kind::SetCgramAddress && kind != Kind::SetDdramAddress)
        return 0;
    return byte & definition(kind)->operandBits;
}

} // namespace Instruction
