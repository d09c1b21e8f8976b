#include "ui/monitor/RegisterText.h"

#include <array>

namespace {

using Table = std::array<QString, 256>;

Table makeTable(int base)
{
    Table table;
    for (int v = 0; v < 256; ++v)
        table[std::size_t(v)] = QString::number(v, base);
    return table;
}

} // namespace

const QString &RegisterText::text(Form form, std::uint8_t value)
{
    static const std::array<Table, FormCount> tables{makeTable(10), makeTable(16), makeTable(2)};
    return tables[std::size_t(form)][value];
}
