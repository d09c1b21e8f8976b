/*
 * Prepares the plot's columns and latch marks, either whole or by moving the previous result left
 * and adding its tail. Each prepare() records its inputs in m_basis, and shiftFrom() compares them
 * with the next call's to choose the path. The old columns may be reused only while m_basis
 * describes exactly what they were made from.
 */
#include "ui/timeline/PlotPreparation.h"

#include "timeline/BusRecorder.h"
#include "timeline/RecordingReader.h"

#include <algorithm>
#include <cmath>

void PlotPreparation::prepare(const RecordingReader &reader, std::uint16_t base,
                              const TimelineScale &scale, int width, bool withBusy)
{
    const BusRecorder &recorder = reader.recorder();
    const std::deque<DecodedLatch> &latches = reader.decoder().latches();
    Basis now{scale, width, withBusy, base, reader.restarts(), {}, {}};
    if (!recorder.empty())
        now.newestEventUs = recorder.at(recorder.end() - 1).micros;
    if (!latches.empty())
        now.newestLatchUs = latches.back().fallUs;

    const ColumnSpan span{scale.startUs, scale.usPerPx, width};
    const std::optional<int> shift = m_basis ? shiftFrom(*m_basis, now, reader) : std::nullopt;
    m_movedOn = shift.has_value();
    if (!shift) {
        // The reader's summary serves only the base it was built for; otherwise the columns come
        // from the recorder itself. The other branch needs no such choice, as shiftFrom() refuses
        // a differing base.
        m_columns = reader.summary().base() == base ? reader.summary().columns(span)
                                                    : BusColumns::columns(recorder, base, span);
        m_marks = TimelinePainter::latchMarks(scale, width, latches, withBusy);
    } else {
        // The column of the newest event then may have gained events since.
        const int from = std::clamp(int(std::floor(scale.xOf(double(*m_basis->newestEventUs)))), 0,
                                    width - *shift);
        // With width 800, a shift of 30 and the newest old event now at column 760, old columns 30
        // to 789 become 0 to 759, and 760 to 799 are made afresh.
        std::vector<BusColumn> columns(m_columns.begin() + *shift,
                                       m_columns.begin() + *shift + from);
        const std::vector<BusColumn> fresh =
            reader.summary().columns({scale.timeAt(from), scale.usPerPx, width - from});
        columns.insert(columns.end(), fresh.begin(), fresh.end());
        m_columns = std::move(columns);
        // With no latch before, there is no mark to keep, so marks are sought from the plot's
        // start.
        const double latchesFrom =
            m_basis->newestLatchUs ? double(*m_basis->newestLatchUs) : scale.startUs;
        m_marks = TimelinePainter::shiftedMarks(m_marks, *shift, latchesFrom, scale, width, latches,
                                                withBusy);
    }
    m_basis = now;
}

std::optional<int> PlotPreparation::shiftFrom(const Basis &basis, const Basis &now,
                                              const RecordingReader &reader) const
{
    if (basis.width != now.width || basis.withBusy != now.withBusy || basis.base != now.base ||
        basis.restarts != now.restarts || reader.summary().base() != now.base ||
        basis.scale.usPerPx != now.scale.usPerPx || !basis.newestEventUs || !now.newestEventUs)
        return std::nullopt;
    // Nothing was dropped inside the plot or just left of it, where the
    // lines before it and the busy lane's marks come from.
    const BusRecorder &recorder = reader.recorder();
    // begin() is readable here: a newest event was required above, so the recorder isn't empty.
    if (double(recorder.at(recorder.begin()).micros) >= now.scale.startUs)
        return std::nullopt;
    const double columns = (now.scale.startUs - basis.scale.startUs) / now.scale.usPerPx;
    const double whole = std::round(columns);
    // At 100 us per pixel, a start 3000 us later gives 30 columns, while 3050 us gives 30.5 and a
    // full prepare. The tolerance only absorbs floating-point error. Moving back, or on by a whole
    // width, leaves nothing to build on; zero is accepted and refreshes just the tail.
    if (std::abs(columns - whole) > 1e-6 || whole < 0 || whole >= now.width)
        return std::nullopt;
    return int(whole);
}
