/*
 * Paints the cover's picture in code at whatever size is asked for, from back to front: a vertical
 * steel gradient with faint lines, three chevrons on each side of the centre, then a thin frame.
 * Positions and chevron size are fractions of the area, while pen widths and line spacing are
 * fixed.
 */
#include "ui/main/ShiftCoverPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

void drawSteel(QPainter &painter, const QRectF &area)
{
    QLinearGradient steel(area.topLeft(), area.bottomLeft());
    steel.setColorAt(0.0, QColor(0x8f, 0xa3, 0xb8));
    steel.setColorAt(0.35, QColor(0xe8, 0xee, 0xf4));
    steel.setColorAt(0.5, QColor(0xc6, 0xd2, 0xde));
    steel.setColorAt(1.0, QColor(0x6d, 0x80, 0x96));
    painter.fillRect(area, steel);

    // Fine horizontal grain.
    painter.setPen(QColor(255, 255, 255, 28));
    for (qreal y = area.top() + 1; y < area.bottom(); y += 3)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

// Draws with the painter's current pen; towards is 1 for right or -1 for left. A tip at (10, 10)
// with size 4 and towards 1 gives (6, 6), (10, 10), (6, 14).
void drawChevron(QPainter &painter, const QPointF &tip, qreal size, int towards)
{
    QPainterPath path;
    path.moveTo(tip.x() - towards * size, tip.y() - size);
    path.lineTo(tip);
    path.lineTo(tip.x() - towards * size, tip.y() + size);
    painter.drawPath(path);
}

} // namespace

QPixmap shiftCoverPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    drawSteel(painter, area);

    // Arrows pointing apart, under the title's place.
    const qreal size3 = area.height() / 14;
    const QPointF centre(area.center().x(), area.height() * 0.68);
    painter.setPen(
        QPen(QColor(0x1f, 0x3a, 0x5c, 200), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int step = 0; step < 3; ++step) {
        // At 166 by 87, size3 is about 6.2, so the tips lie about 16.6, 25.3 and 34 from the
        // centre.
        const qreal offset = area.width() * 0.1 + step * size3 * 1.4;
        drawChevron(painter, centre + QPointF(offset, 0), size3, 1);
        drawChevron(painter, centre - QPointF(offset, 0), size3, -1);
    }

    painter.setPen(QColor(0x3c, 0x4b, 0x5c));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel line on the outermost pixels.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    return picture;
}
