/*
 * Looks up a byte's text in one of three 256-entry tables, which the first call fills and which
 * then last until the program ends.
 */
#include "ui/monitor/RegisterText.h"

#include <array>

namespace {

using Table = std::array<QString, 256>;

Table makeTable(NumberBase base)
{
    Table table;
    for (int v = 0; v < 256; ++v)
        table[std::size_t(v)] = QString::number(v, radixOf(base));
    return table;
}

} // namespace

const QString &RegisterText::text(NumberBase base, std::uint8_t value)
{
    // Must stay in the order that indexOf() numbers the bases.
    static const std::array<Table, NumberBaseCount> tables{
        makeTable(NumberBase::Dec), makeTable(NumberBase::Hex), makeTable(NumberBase::Bin)};
    return tables[indexOf(base)][value];
}
