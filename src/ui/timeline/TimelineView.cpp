/*
 * Draws the bus timeline and turns wheel, keys and mouse into changes of one scale, m_scale, and
 * of two cursors. Each gesture derives a new scale and hands it to setScale, which clamps it,
 * stores it and calls refresh. That prepares columns and marks for the current scale and width,
 * and paintEvent later draws them without asking for new ones. Changes to the rows go through
 * relayoutRows, which leaves the prepared data alone, so a setter that also changes that data has
 * to call refresh after it.
 */
#include "ui/timeline/TimelineView.h"

#include "timeline/BusRecorder.h"
#include "timeline/RecordingReader.h"
#include "timeline/WireRecorder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// A press that moves less than this is a click, not a drag.
constexpr double DragThresholdPx = 4;
// One notch of the wheel.
constexpr double ZoomStep = 1.25;

} // namespace

TimelineView::TimelineView(const RecordingReader &reader, QWidget *parent)
    : QWidget(parent)
    , m_reader(reader)
{
    setObjectName(QStringLiteral("Timeline"));
    setAccessibleName(QStringLiteral("Bus timeline"));
    setAccessibleDescription(
        QStringLiteral("The LCD's data bus, E and RS over time, with the byte latched at each "
                       "falling edge of E. The decoded bus list reads the same latches."));
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    relayoutRows();
}

// At least 1, since a widget narrower than the gutter would otherwise give a zero or negative
// width.
int TimelineView::plotWidth() const
{
    return std::max(width() - TimelineRows::GutterWidth, 1);
}

// The limit follows from the time between the oldest and the newest event. end() is one past the
// last event, hence end() - 1; with no events the span is 0 and neither index is read.
double TimelineView::maxUsPerPx() const
{
    const BusRecorder &recorder = m_reader.recorder();
    const double span =
        recorder.empty()
            ? 0
            : double(recorder.at(recorder.end() - 1).micros - recorder.at(recorder.begin()).micros);
    return TimelineScale::maxUsPerPx(span, plotWidth());
}

void TimelineView::setScale(const TimelineScale &scale)
{
    // Zooming by 1 clamps the scale into the limits without moving it.
    const TimelineScale clamped = scale.zoomed(0, 1, maxUsPerPx());
    // Zooming on at a limit ends here, which saves preparing the same columns again.
    if (clamped == m_scale)
        return;
    m_scale = clamped;
    refresh();
}

// Needs no refresh: the prepared columns and marks do not depend on whether the lines are
// expanded.
void TimelineView::setLinesExpanded(bool expanded)
{
    m_expanded = expanded;
    relayoutRows();
}

void TimelineView::setBusyShown(bool shown)
{
    m_busyShown = shown;
    relayoutRows();
    refresh();
}

void TimelineView::setBase(std::uint16_t base)
{
    m_base = base;
    refresh();
}

// Both objects stay the caller's and must live as long as they are set here. A wire needs its
// reader: refresh checks only m_wire before it uses both.
void TimelineView::setWire(const WireRecorder *wire, const RecordingReader *reader)
{
    m_wire = wire;
    m_wireReader = reader;
    refresh();
}

void TimelineView::setWireRows(TimelineRows::Wire rows)
{
    // Without a wire there is nothing to fill the rows with, so the request turns into None.
    if (!m_wire)
        rows = TimelineRows::Wire::None;
    if (rows == m_wireRows)
        return;
    m_wireRows = rows;
    relayoutRows();
    refresh();
}

void TimelineView::relayoutRows()
{
    m_rows = TimelineRows::layout(m_expanded, m_busyShown, m_wireRows);
    setMinimumHeight(TimelineRows::height(m_rows));
    // The size hints come from the rows' height, so the parent's layout has to ask for them again.
    updateGeometry();
    update();
}

// which is 0 for cursor A and 1 for cursor B; an empty us takes the cursor away.
void TimelineView::setCursor(int which, std::optional<double> us)
{
    m_cursors[std::size_t(which)] = us;
    update();
    emit cursorsMoved();
}

void TimelineView::refresh()
{
    const ColumnSpan span{m_scale.startUs, m_scale.usPerPx, plotWidth()};
    m_plot.prepare(m_reader, m_base, m_scale, plotWidth(), m_busyShown);
    if (m_wire && m_wireRows != TimelineRows::Wire::None) {
        const BusRecorder &lines = m_wire->lines();
        m_wireLanes.columns = m_wireReader->summary().columns(span);
        // With no events yet, the start goes 1 µs past the end of the time shown, outside the
        // plot.
        m_wireLanes.startUs =
            lines.empty() ? m_scale.endUs(plotWidth()) + 1 : double(lines.at(lines.begin()).micros);
        TimelinePainter::wireMarks(m_wireLanes, m_scale, plotWidth(),
                                   m_wireReader->decoder().latches(), *m_wire);
    }
    update();
}

QSize TimelineView::sizeHint() const
{
    return {900, TimelineRows::height(m_rows)};
}

QSize TimelineView::minimumSizeHint() const
{
    return {TimelineRows::GutterWidth + 200, TimelineRows::height(m_rows)};
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TimelinePainter::Palette palette;
    painter.fillRect(rect(), palette.background);
    painter.fillRect(QRect(0, 0, TimelineRows::GutterWidth, height()), palette.grid);
    painter.setPen(palette.text);
    for (const TimelineRow &row : m_rows)
        painter.drawText(QRect(6, row.top, TimelineRows::GutterWidth - 8, row.height),
                         Qt::AlignVCenter | Qt::AlignLeft, row.name);

    const BusRecorder &recorder = m_reader.recorder();
    const double dataStart = recorder.empty() ? m_scale.endUs(plotWidth()) + 1
                                              : double(recorder.at(recorder.begin()).micros);
    const bool wire = m_wire && m_wireRows != TimelineRows::Wire::None;
    // The lanes go along only while their rows show; refresh leaves them as they were otherwise,
    // so they may be out of date.
    const TimelinePainter::Frame frame{m_scale,
                                       plotWidth(),
                                       m_plot.columns(),
                                       m_plot.marks(),
                                       dataStart,
                                       m_cursors,
                                       wire ? &m_wireLanes : nullptr};
    // From here x = 0 is the plot's left edge, as the painter's functions expect. The clip is set
    // after the move and so keeps them out of the gutter drawn above.
    painter.translate(TimelineRows::GutterWidth, 0);
    painter.setClipRect(QRect(0, 0, plotWidth(), height()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    TimelinePainter::drawGrid(painter, frame, m_rows, palette);
    for (const TimelineRow &row : m_rows)
        TimelinePainter::drawRow(painter, frame, row, palette);
    TimelinePainter::drawCursors(painter, frame, TimelineRows::height(m_rows), palette);
}

// The columns are prepared for one plot width, so a new width needs new ones.
void TimelineView::resizeEvent(QResizeEvent *)
{
    refresh();
}

// Negative over the gutter.
double TimelineView::plotX(const QPointF &position) const
{
    return position.x() - TimelineRows::GutterWidth;
}

void TimelineView::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    // Turning the wheel up gives fewer microseconds per pixel: one notch scales by 1.25^-1 = 0.8,
    // two by 0.64. Fine wheels that report parts of a notch zoom by a matching part.
    setScale(m_scale.zoomed(plotX(event->position()), std::pow(ZoomStep, -notches), maxUsPerPx()));
    emit scaleChosen();
    event->accept();
}

void TimelineView::keyPressEvent(QKeyEvent *event)
{
    const double middle = plotWidth() / 2.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is Shift and the equals key, so this one works without Shift.
    case Qt::Key_Equal:
        setScale(m_scale.zoomed(middle, 1 / ZoomStep, maxUsPerPx()));
        break;
    case Qt::Key_Minus:
        setScale(m_scale.zoomed(middle, ZoomStep, maxUsPerPx()));
        break;
    case Qt::Key_Left:
        // The same direction as a drag to the right, by a tenth of the plot: 90 pixels when it is
        // 900 wide.
        setScale(m_scale.panned(plotWidth() / 10.0));
        break;
    case Qt::Key_Right:
        setScale(m_scale.panned(-plotWidth() / 10.0));
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before scaleChosen, as a key not handled here has not moved the scale.
        return;
    }
    emit scaleChosen();
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        setCursor(1, m_scale.timeAt(plotX(event->position())));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Set only while the left button is held, which is how the move and release handlers know of a
    // press. Cursor A waits for the release, because the press may still become a drag.
    m_pressedAt = event->position();
    m_pressedScale = m_scale;
    m_dragging = false;
}

void TimelineView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedAt)
        return;
    const double dx = event->position().x() - m_pressedAt->x();
    if (!m_dragging && std::abs(dx) < DragThresholdPx)
        return;
    m_dragging = true;
    // Pans the scale saved at the press by the whole distance, not the last one by a small step,
    // so nothing adds up and returning to the start restores the view. A move of 3 pixels is
    // ignored and 4 starts the drag; after that smaller distances count too.
    setScale(m_pressedScale.panned(dx));
    emit scaleChosen();
}

void TimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return;
    // A click that ends over the gutter sets no cursor, as no time lies there.
    if (!m_dragging && plotX(event->position()) >= 0)
        setCursor(0, m_scale.timeAt(plotX(event->position())));
    m_pressedAt.reset();
    m_dragging = false;
}
