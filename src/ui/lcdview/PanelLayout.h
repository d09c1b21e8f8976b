#pragma once

#include <QRect>
#include <QSize>

// Where the module's parts fall in a widget, in whole pixels so that every dot
// has the same size at every scale. Everything follows from the size of one
// dot: the gap between dots, the gap between cells (one dot pitch), the
// margin of the glass and the bezel around it.
class PanelLayout {
public:
    static constexpr int MaxDot = 64;

    PanelLayout() = default;
    PanelLayout(int dot, int rows, int columns, QPoint origin = {});

    // The largest layout that fits area, centred in it; dots of one pixel
    // when even those do not fit.
    static PanelLayout fit(QSize area, int rows, int columns);

    int dot() const { return m_dot; }
    int dotGap() const { return qMax(1, m_dot / 5); }
    int pitch() const { return m_dot + dotGap(); }
    int cellGap() const { return pitch(); }
    int margin() const { return 2 * pitch(); }
    int bezel() const { return qMax(3, pitch()); }
    int cellWidth() const { return 5 * m_dot + 4 * dotGap(); }
    int cellHeight() const { return 8 * m_dot + 7 * dotGap(); }

    QSize size() const;
    QRect moduleRect() const { return QRect(m_origin, size()); }
    QRect glassRect() const;
    QRect cellRect(int row, int column) const;
    // dotRow 0 to 7 from the top, dotColumn 0 to 4 from the left.
    QRect dotRect(int row, int column, int dotRow, int dotColumn) const;

private:
    int m_dot = 1;
    int m_rows = 0;
    int m_columns = 0;
    QPoint m_origin;
};
