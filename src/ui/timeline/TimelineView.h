#pragma once

#include "timeline/BusColumns.h"
#include "ui/timeline/PlotPreparation.h"
#include "ui/timeline/TimelinePainter.h"
#include "ui/timeline/TimelineRows.h"
#include "ui/timeline/TimelineScale.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class RecordingReader;
class WireRecorder;

// The plot of the bus timeline. It is told when the recording or the port
// moved (refresh) and prepares the columns and the latches' marks then;
// painting only draws them.
// The wheel zooms around the pointer, a drag pans, a left click puts cursor A
// and a right click cursor B; from the keyboard, + and - zoom around the
// middle and the arrow keys pan.
class TimelineView : public QWidget {
    Q_OBJECT

public:
    TimelineView(const RecordingReader &reader, QWidget *parent = nullptr);

    int plotWidth() const;
    const TimelineScale &scale() const { return m_scale; }
    // Stays within the zoom limits of the recording.
    void setScale(const TimelineScale &scale);
    double maxUsPerPx() const;

    void setLinesExpanded(bool expanded);
    void setBusyShown(bool shown);
    bool busyShown() const { return m_busyShown; }
    void setBase(std::uint16_t base);
    // The wire below the wiring, decoded by reader; its rows show while
    // rows is not None.
    void setWire(const WireRecorder *wire, const RecordingReader *reader);
    void setWireRows(TimelineRows::Wire rows);
    TimelineRows::Wire wireRows() const { return m_wireRows; }
    const std::vector<TimelineRow> &rows() const { return m_rows; }

    std::optional<double> cursor(int which) const { return m_cursors[std::size_t(which)]; }
    void setCursor(int which, std::optional<double> us);

    // Prepares the columns and marks anew (the recording, the port or the
    // scale moved).
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user zoomed or panned: the window stops following the newest event.
    void scaleChosen();
    void cursorsMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayoutRows();
    double plotX(const QPointF &position) const;

    const RecordingReader &m_reader;
    std::uint16_t m_base = 0x378;
    TimelineScale m_scale;
    bool m_expanded = false;
    bool m_busyShown = false;
    const WireRecorder *m_wire = nullptr;
    const RecordingReader *m_wireReader = nullptr;
    TimelineRows::Wire m_wireRows = TimelineRows::Wire::None;
    TimelinePainter::WireLanes m_wireLanes;
    std::vector<TimelineRow> m_rows;
    PlotPreparation m_plot;
    std::array<std::optional<double>, 2> m_cursors;
    std::optional<QPointF> m_pressedAt;
    TimelineScale m_pressedScale;
    bool m_dragging = false;
};
