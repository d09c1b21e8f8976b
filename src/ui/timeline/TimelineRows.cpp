/*
 * Stacks the timeline's rows downwards without gaps: each row starts where the one before it
 * ended, so the order of the calls is the order on screen.
 */
#include "ui/timeline/TimelineRows.h"

namespace TimelineRows {

std::vector<TimelineRow> layout(bool linesExpanded, bool withBusy, Wire wire)
{
    std::vector<TimelineRow> rows;
    int top = 0;
    // Moves top on after each row. With the lines collapsed and no busy or wire rows, the tops are
    // 0, 22, 48, 72 and 96.
    auto add = [&](TimelineRow::Kind kind, int height, const QString &name, int bit = 0) {
        rows.push_back({kind, bit, top, height, name});
        top += height;
    };
    add(TimelineRow::Axis, 22, QString());
    add(TimelineRow::Bus, 26, QStringLiteral("Data"));
    if (linesExpanded) {
        for (int bit = 7; bit >= 0; --bit)
            add(TimelineRow::DataLine, 18, QStringLiteral("D%1").arg(bit), bit);
    }
    add(TimelineRow::Enable, 24, QStringLiteral("E"));
    add(TimelineRow::Select, 24, QStringLiteral("RS"));
    add(TimelineRow::Decoded, 40, QStringLiteral("Latched"));
    if (withBusy)
        add(TimelineRow::Busy, 20, QStringLiteral("Busy"));
    if (wire == Wire::None)
        return rows;
    add(TimelineRow::WireBus, 26, QStringLiteral("Wire DB7-4"));
    add(TimelineRow::WireEnable, 24, QStringLiteral("Wire E"));
    add(TimelineRow::WireSelect, 24, QStringLiteral("Wire RS"));
    add(TimelineRow::WireDecoded, 40, QStringLiteral("Wire decoded"));
    if (wire == Wire::Backpack)
        add(TimelineRow::I2c, 26, QStringLiteral("I2C"));
    return rows;
}

int height(const std::vector<TimelineRow> &rows)
{
    // Relies on the last row being the lowest: those five rows end at 96 + 40 = 136, and expanding
    // the lines adds 8 × 18 = 144.
    return rows.empty() ? 0 : rows.back().top + rows.back().height;
}

} // namespace TimelineRows
