/*
 * Draws small pictures in code, with no image files. An editing icon goes from command to 5 by 5
 * dot pattern in dotsOf, then to pixels in drawDots, once in the normal colours and once in greys.
 * The two 32 by 32 pictures are painted back to front on a transparent ground, so their drawing
 * order decides what covers what.
 */
#include "ui/custom/CustomPictures.h"

#include "ui/custom/BitmapCalculator.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

// 5 x 5 dots, one row per entry, weighted as the grid's rows are.
using Dots = std::array<unsigned char, 5>;

Dots dotsOf(EditCommand command)
{
    switch (command) {
    case EditCommand::Reset:
        return {0x00, 0x00, 0x00, 0x00, 0x00};
    case EditCommand::Fill:
        return {0x1F, 0x1F, 0x1F, 0x1F, 0x1F};
    case EditCommand::Invert:
        return {0x1C, 0x18, 0x11, 0x03, 0x07};
    case EditCommand::Flip: // an arrow up and down
        return {0x04, 0x0E, 0x04, 0x0E, 0x04};
    case EditCommand::Mirror: // an arrow left and right
        return {0x00, 0x0A, 0x1F, 0x0A, 0x00};
    }
    // Reached only by a value outside the enumerators; the empty braces give five zero rows, the
    // same blank cell as Reset.
    return {};
}

QPixmap drawDots(const Dots &dots, QColor lit, QColor unlit)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool on = dots[std::size_t(row)] & CharacterBitmap::weight(column);
            // A 2 pixel dot every 3 pixels leaves a 1 pixel gap. Column 4 starts at 1 + 3 * 4 = 13
            // and ends at pixel 14, so the 16 pixel picture keeps a 1 pixel margin on both sides.
            painter.fillRect(1 + 3 * column, 1 + 3 * row, 2, 2, on ? lit : unlit);
        }
    }
    return pixmap;
}

} // namespace

QIcon editingPicture(EditCommand command)
{
    QIcon icon;
    icon.addPixmap(
        drawDots(dotsOf(command), BitmapCalculator::PixelOnColor, BitmapCalculator::PixelOffColor),
        QIcon::Normal);
    // Given explicitly so that QIcon does not derive its own disabled look from the normal
    // picture.
    icon.addPixmap(drawDots(dotsOf(command), QColor(0x80, 0x80, 0x80), QColor(0xd4, 0xd4, 0xd4)),
                   QIcon::Disabled);
    return icon;
}

QPixmap spaceshipPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Flying right: flame, wings, hull, cockpit.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0x8c, 0x00));
    painter.drawPolygon(QPolygonF({{2, 13}, {9, 16}, {2, 19}}));
    painter.setPen(QPen(QColor(0x20, 0x20, 0x40), 1));
    painter.setBrush(QColor(0xc0, 0x20, 0x20));
    painter.drawPolygon(QPolygonF({{9, 16}, {13, 4}, {18, 4}, {18, 16}}));
    painter.drawPolygon(QPolygonF({{9, 16}, {13, 28}, {18, 28}, {18, 16}}));
    painter.setBrush(QColor(0xd8, 0xd8, 0xe0));
    QPainterPath hull;
    hull.moveTo(7, 12);
    hull.lineTo(22, 11);
    // The curve does not reach its control point: halfway along, x is (22 + 2 * 31 + 22) / 4 =
    // 26.5, which is where the nose ends.
    hull.quadTo(31, 16, 22, 21);
    hull.lineTo(7, 20);
    hull.closeSubpath();
    painter.drawPath(hull);
    painter.setBrush(QColor(0x40, 0xa0, 0xff));
    painter.drawEllipse(QRectF(19, 13.5, 6, 5));
    return pixmap;
}

// The pie starts at 35 degrees and turns 290 anticlockwise to 325, leaving a mouth of 70 degrees
// centred on 3 o'clock. The eye is painted last, over the body.
QPixmap roundFigurePicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    painter.setBrush(QColor(0xff, 0xe0, 0x00));
    // Angles in sixteenths of a degree; the open mouth faces right.
    painter.drawPie(QRectF(2, 2, 28, 28), 35 * 16, 290 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(15, 7, 4, 4));
    return pixmap;
}
