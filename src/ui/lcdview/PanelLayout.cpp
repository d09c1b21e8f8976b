/*
 * Turns a dot size and a character grid into pixel rectangles, nested from the module through the
 * glass and the cell to the dot. The fitting step builds trial layouts and measures them with the
 * same size() that places the real one.
 */
#include "ui/lcdview/PanelLayout.h"

PanelLayout::PanelLayout(int dot, int rows, int columns, QPoint origin)
    : m_dot(qMax(1, dot))
    , m_rows(qMax(0, rows))
    , m_columns(qMax(0, columns))
    , m_origin(origin)
{}

PanelLayout PanelLayout::fit(QSize area, int rows, int columns)
{
    int dot = MaxDot;
    // Dot size 1 is accepted without a test, so the loop ends even for an empty area.
    while (dot > 1) {
        const QSize needed = PanelLayout(dot, rows, columns).size();
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
        --dot;
    }
    const QSize size = PanelLayout(dot, rows, columns).size();
    // Clamped at 0, so a module too big for the area loses its right and bottom parts, not its top
    // left corner.
    const QPoint origin(qMax(0, (area.width() - size.width()) / 2),
                        qMax(0, (area.height() - size.height()) / 2));
    return PanelLayout(dot, rows, columns, origin);
}

// Example for 2 rows of 16 at dot 5: the pitch is 6 and the frame 2 * (6 + 12) = 36, so the width
// is 36 + 16 * 29 + 15 * 6 = 590 and the height 36 + 2 * 47 + 6 = 136.
QSize PanelLayout::size() const
{
    const int frame = 2 * (bezel() + margin());
    const int width = m_columns * cellWidth() + qMax(0, m_columns - 1) * cellGap();
    const int height = m_rows * cellHeight() + qMax(0, m_rows - 1) * cellGap();
    return QSize(frame + width, frame + height);
}

QRect PanelLayout::glassRect() const
{
    return moduleRect().adjusted(bezel(), bezel(), -bezel(), -bezel());
}

QRect PanelLayout::cellRect(int row, int column) const
{
    const QPoint first = glassRect().topLeft() + QPoint(margin(), margin());
    return QRect(first.x() + column * (cellWidth() + cellGap()),
                 first.y() + row * (cellHeight() + cellGap()), cellWidth(), cellHeight());
}

QRect PanelLayout::dotRect(int row, int column, int dotRow, int dotColumn) const
{
    const QPoint cell = cellRect(row, column).topLeft();
    return QRect(cell.x() + dotColumn * pitch(), cell.y() + dotRow * pitch(), m_dot, m_dot);
}
