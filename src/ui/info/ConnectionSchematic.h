#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The drawing of how the LCD module hangs on the parallel port, in the
// picture's own units (DesignSize); the view scales it to its size.
struct SchematicText {
    QPointF at;
    QString text;
    Qt::Alignment alignment; // how the text stands against `at`
    int pixelSize = 9;
    bool bold = false;
};

struct ConnectionSchematic {
    static constexpr QSizeF DesignSize{489, 317};
    static constexpr qreal PinRadius = 3.0;

    QRectF lcd;              // the module
    QRectF glass;            // its window, drawn inside
    QList<QPointF> lcdPins;  // pin n at [n - 1], on the module's lower edge
    QPolygonF portShell;     // the 25-pin D connector's outline
    QList<QPointF> portPins; // pin n at [n - 1]
    QRectF power;            // the two-pin supply connector
    QPointF powerPlus;       // its +5 V pin
    QPointF powerGround;     // its ground pin
    QPolygonF resistor;      // the contrast potentiometer's zigzag
    QPointF resistorEnds[2]; // left (to +5 V) and right (to ground)
    QPolygonF wiper;         // the wiper's arrow head, its tip on the zigzag
    QPointF wiperTip;
    QList<QPolygonF> wires;   // each a run of straight segments
    QList<QPointF> junctions; // where a wire ends on another
    QList<QPointF> grounds;   // top of each ground symbol
    QList<SchematicText> texts;

    // What only some drawings have: an integrated circuit (the I2C
    // backpack's port expander) with its pin n at chipPins[n - 1]; parts
    // drawn as black strokes (resistors, a transistor, supply flags, crosses
    // on open pins) and filled shapes (arrow heads); open solder pads.
    QRectF chip;
    QList<QPointF> chipPins;
    QList<QPolygonF> strokes;
    QList<QPolygonF> solids;
    QList<QPointF> pads;
    // The backlight's switch: where its base resistor takes the expander's
    // line, the transistor's collector and its emitter.
    QList<QPointF> backlightSwitch;
};

ConnectionSchematic connectionSchematic();

// The wiring as the connection window's text box lists it: a heading, then
// one line per connection.
QStringList connectionLines();
