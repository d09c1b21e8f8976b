/*
 * Draws the 25-pin connector and its wires to the module, and supplies the list lines that the
 * 8-bit and 4-bit wirings have in common. Pin numbers come from the ParallelPort table and the
 * LcdWiring constants, and portPin turns a number into a place in the drawing. portSchematic puts
 * the parts together, and its firstDataBit argument decides which data lines are drawn.
 */
#include "ui/info/ParallelPortDrawing.h"

#include "hd44780/LcdWiring.h"
#include "platform/ParallelPortPins.h"
#include "ui/info/SchematicParts.h"

namespace ParallelPortDrawing {

namespace {

using namespace SchematicParts;

constexpr qreal PortPitch = 19;
constexpr qreal PortTopRow = 235;
constexpr qreal PortBottomRow = 255;

void addPort(ConnectionSchematic &s)
{
    // Adding the pins in ascending order puts pin n at portPins[n - 1].
    for (int pin = 1; pin <= ParallelPort::PinCount; ++pin)
        s.portPins << portPin(pin);
    const qreal left = portPin(1).x() - 12;
    const qreal right = portPin(13).x() + 12;
    // The lower corners lie 10 units further in on both sides, which gives the D shape; the first
    // point is repeated to close it.
    s.portShell = QPolygonF({{left, PortTopRow - 11},
                             {right, PortTopRow - 11},
                             {right - 10, PortBottomRow + 11},
                             {left + 10, PortBottomRow + 11},
                             {left, PortTopRow - 11}});
    const Qt::Alignment below = Qt::AlignHCenter | Qt::AlignTop;
    s.texts << SchematicText{portPin(1) + QPointF(-16, 0), QStringLiteral("1"),
                             Qt::AlignRight | Qt::AlignVCenter, 8}
            << SchematicText{portPin(13) + QPointF(16, 0), QStringLiteral("13"),
                             Qt::AlignLeft | Qt::AlignVCenter, 8}
            << SchematicText{portPin(14) + QPointF(-18, 0), QStringLiteral("14"),
                             Qt::AlignRight | Qt::AlignVCenter, 8}
            << SchematicText{portPin(25) + QPointF(14, 0), QStringLiteral("25"),
                             Qt::AlignLeft | Qt::AlignVCenter, 8}
            << SchematicText{{(left + right) / 2, GroundRail + 6},
                             QStringLiteral("PARALLEL PORT (25-PIN D CONNECTOR)"),
                             below,
                             9,
                             true};
}

// All eight data positions are filled in even for the 4-bit wiring, indexed by bit; firstDataBit
// tells addSignalWires where to start.
void addWires(ConnectionSchematic &s, int firstDataBit)
{
    std::array<QPointF, 8> data;
    const std::array<int, 8> pins = dataPins();
    for (std::size_t bit = 0; bit < data.size(); ++bit)
        data[bit] = portPin(pins[bit]);
    addSignalWires(s, data, portPin(LcdWiring::EnablePinNumber),
                   portPin(LcdWiring::SelectPinNumber), firstDataBit);

    // The ground rail runs to the last of the port's ground pins, each of
    // which drops onto it.
    const QList<int> grounds = groundPins();
    addModuleWires(s, portPin(grounds.last()).x());
    for (int pin : grounds) {
        s.wires << QPolygonF({portPin(pin), {portPin(pin).x(), GroundRail}});
        // The rail ends at the last ground pin, so that wire meets it in a corner. The other wires
        // meet it along its length and get a dot to show that they are joined.
        if (pin != grounds.last())
            s.junctions << QPointF(portPin(pin).x(), GroundRail);
    }
}

QString pinText(int pin)
{
    return QStringLiteral("pin %1").arg(pin);
}

} // namespace

// Pin 1 is at x 230 and pin 13 at 458. Pin 14 is at 230 + 9.5 = 239.5, halfway between pins 1 and
// 2, and pin 25 at 448.5.
QPointF portPin(int pin)
{
    // Pins 1 to 13 on the wide row, 14 to 25 between them on the narrow one.
    if (pin <= 13)
        return {230 + (pin - 1) * PortPitch, PortTopRow};
    return {230 + PortPitch / 2 + (pin - 14) * PortPitch, PortBottomRow};
}

// Turns the pin table round, from pins with a bit number to an array indexed by bit. A bit that
// the table does not list would stay 0, which is no pin of the connector.
std::array<int, 8> dataPins()
{
    std::array<int, 8> pins{};
    for (const ParallelPort::Pin &pin : ParallelPort::pins()) {
        if (pin.source == ParallelPort::PinSource::Data)
            pins[std::size_t(pin.bit)] = pin.number;
    }
    return pins;
}

// Keeps the table's order, and the callers depend on it: addWires takes the last entry as the end
// of the rail, and commonLines prints the first and last as a range. The grounds therefore have to
// be listed in ascending order without gaps, and there must be at least one, since first() and
// last() need a list that is not empty.
QList<int> groundPins()
{
    QList<int> pins;
    for (const ParallelPort::Pin &pin : ParallelPort::pins()) {
        if (pin.source == ParallelPort::PinSource::Ground)
            pins << pin.number;
    }
    return pins;
}

ConnectionSchematic portSchematic(int firstDataBit)
{
    ConnectionSchematic s;
    addModule(s);
    addPort(s);
    addSupply(s);
    s.texts << SchematicText{
        {18, 236}, QStringLiteral("POWER"), Qt::AlignHCenter | Qt::AlignBottom, 8, true};
    addWires(s, firstDataBit);
    return s;
}

QStringList commonLines()
{
    const QList<int> grounds = groundPins();
    // With grounds on pins 18 to 25 this reads "pins 18-25". The lines with an empty second
    // argument have no port pin to name.
    return {wiringLine(QStringLiteral("GND 0V"),
                       QStringLiteral("pins %1-%2").arg(grounds.first()).arg(grounds.last()), 1),
            wiringLine(QStringLiteral("Read/Write (CONNECTED TO gnd)"), {}, 5),
            wiringLine(QStringLiteral("VDD +5V (from the power supply)"), {}, 2),
            wiringLine(QStringLiteral("Enable"), pinText(LcdWiring::EnablePinNumber), 6),
            wiringLine(QStringLiteral("RS"), pinText(LcdWiring::SelectPinNumber), 4),
            wiringLine(QStringLiteral("R=from 0 to 10K Ohms LCD CONTRAST"), {}, 3)};
}

} // namespace ParallelPortDrawing
