/*
 * Paints a ConnectionSchematic into a widget of any size. Setting a schematic turns its captions
 * into fonts and boxes once, and painting then reads shapes from m_schematic but captions from
 * m_texts, so the two must be renewed together. The painter is moved and scaled to the rectangle
 * placement returns, after which everything is drawn in design units. Later shapes cover earlier
 * ones, so the order of drawing matters.
 */
#include "ui/info/SchematicView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawGround(QPainter &painter, QPointF top)
{
    for (int i = 0; i < 3; ++i) {
        // The bars shrink downwards, with half widths of 7, 4.5 and 2, at 3 units' distance.
        const qreal half = 7 - i * 2.5;
        const qreal y = top.y() + i * 3;
        painter.drawLine(QPointF(top.x() - half, y), QPointF(top.x() + half, y));
    }
}

QFont textFont(const SchematicText &text)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A pixel size counts in the painter's units, so the text grows with the drawing; a point size
    // would also depend on the screen's resolution.
    font.setPixelSize(text.pixelSize);
    font.setBold(text.bold);
    return font;
}

// A box around the anchor, on the side the alignment names.
QRectF textBox(const SchematicText &text)
{
    // The box is only a frame to align in. A caption at (32, 248) aligned left and bottom gets x
    // from 32 to 432 and y from 208 to 248, so its text starts at the anchor and stands on it.
    // Without a side named, the box stays centred on the anchor in that direction.
    const qreal w = 400, h = 40;
    QRectF box(text.at.x() - w / 2, text.at.y() - h / 2, w, h);
    if (text.alignment & Qt::AlignLeft)
        box.moveLeft(text.at.x());
    else if (text.alignment & Qt::AlignRight)
        box.moveRight(text.at.x());
    if (text.alignment & Qt::AlignTop)
        box.moveTop(text.at.y());
    else if (text.alignment & Qt::AlignBottom)
        box.moveBottom(text.at.y());
    return box;
}

} // namespace

SchematicView::SchematicView(QWidget *parent)
    : QWidget(parent)
    , m_schematic(connectionSchematic())
{
    setAccessibleName(tr("Wiring diagram"));
    setAccessibleDescription(tr("Wiring diagram: the LCD module, its power supply and contrast "
                                "potentiometer, and the parallel port connector"));
    // The first schematic comes from the initialiser list and not through setSchematic, so its
    // captions are placed here.
    placeTexts();
}

void SchematicView::setSchematic(const ConnectionSchematic &schematic)
{
    m_schematic = schematic;
    // Has to follow the assignment, as it reads the captions from m_schematic.
    placeTexts();
    update();
}

void SchematicView::placeTexts()
{
    m_texts.clear();
    for (const SchematicText &text : m_schematic.texts)
        m_texts << PlacedText{textFont(text), textBox(text), int(text.alignment), text.text};
}

QRectF SchematicView::placement(const QSizeF &widgetSize)
{
    const QSizeF design = ConnectionSchematic::DesignSize;
    // The tighter side decides the scale and the spare room is split evenly: a design twice as
    // wide as tall, in a 400 by 400 widget, becomes 400 by 200 with 100 free above and below.
    const QSizeF fitted = design.scaled(widgetSize, Qt::KeepAspectRatio);
    return QRectF(QPointF((widgetSize.width() - fitted.width()) / 2,
                          (widgetSize.height() - fitted.height()) / 2),
                  fitted);
}

void SchematicView::paintEvent(QPaintEvent *)
{
    const ConnectionSchematic &s = m_schematic;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF place = placement(size());
    // Move first, then scale: the other way round the offset, which is in widget pixels, would be
    // scaled as well.
    painter.translate(place.topLeft());
    painter.scale(place.width() / ConnectionSchematic::DesignSize.width(),
                  place.height() / ConnectionSchematic::DesignSize.height());

    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(QColor(0xE8, 0xEE, 0xE0));
    painter.drawRect(s.lcd);
    painter.setBrush(QColor(0x9C, 0xC0, 0x5A));
    painter.drawRect(s.glass);
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    painter.drawPolygon(s.portShell);
    // Filled with the grey set for the port shell, so it has to come before the chip changes the
    // brush. A null rectangle means the drawing has no such part.
    if (!s.power.isNull())
        painter.drawRect(s.power);
    if (!s.chip.isNull()) {
        painter.setBrush(Qt::white);
        painter.drawRect(s.chip);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x00, 0x00, 0x90), 1.0));
    for (const QPolygonF &wire : s.wires)
        painter.drawPolyline(wire);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawPolyline(s.resistor);
    for (const QPolygonF &stroke : s.strokes)
        painter.drawPolyline(stroke);
    for (const QPointF &ground : s.grounds)
        drawGround(painter, ground);

    // Pads and pins come after the wires: their white fill hides the wire ends, which run to the
    // centres.
    painter.setBrush(Qt::white);
    for (const QPointF &pad : s.pads)
        painter.drawEllipse(pad, 2.5, 2.5);
    painter.setBrush(Qt::black);
    painter.drawPolygon(s.wiper);
    for (const QPolygonF &solid : s.solids)
        painter.drawPolygon(solid);
    for (const QPointF &junction : s.junctions)
        painter.drawEllipse(junction, 2.2, 2.2);
    painter.setBrush(Qt::white);
    const qreal r = ConnectionSchematic::PinRadius;
    for (const QPointF &pin : s.portPins)
        painter.drawEllipse(pin, r, r);
    if (!s.power.isNull()) {
        for (const QPointF &pin : {s.powerPlus, s.powerGround})
            painter.drawEllipse(pin, r, r);
    }
    painter.setBrush(Qt::black);
    // Drawn upwards from the pin's point, so the mark lies inside the module's lower edge.
    for (const QPointF &pin : s.lcdPins)
        painter.drawRect(QRectF(pin.x() - 2, pin.y() - 3, 4, 3));
    for (const QPointF &pin : s.chipPins)
        painter.drawRect(QRectF(pin.x() - 1.5, pin.y() - 1.5, 3, 3));

    for (const PlacedText &text : m_texts) {
        painter.setFont(text.font);
        painter.drawText(text.box, text.flags, text.text);
    }
}
