/*
 * Builds the pieces that several wiring drawings have in common by adding shapes and captions to a
 * ConnectionSchematic the caller passes in. Positions are fixed design units, with lcdPin and the
 * two rail heights as the anchors the wires run between. Wires, pins and captions are appended, so
 * calling a function twice doubles them. addModuleWires reads the supply pins, potentiometer ends
 * and wiper tip, which addSupply and addContrast set, so those have to run first. The wiring-list
 * functions at the end only format text.
 */
#include "ui/info/SchematicParts.h"

#include <algorithm>

namespace SchematicParts {

namespace {

constexpr qreal LcdPinPitch = 18;

// Indexed by pin - 1, so a pin number outside 1 to 16 would read beyond the table.
const char *const LcdPinNames[16] = {"GND", "VDD", "VO",  "RS",  "R/W", "E",   "DB0",  "DB1",
                                     "DB2", "DB3", "DB4", "DB5", "DB6", "DB7", "LED+", "LED-"};

} // namespace

QPointF lcdPin(int pin)
{
    // Pins count from 1 at x = 70, so pin 3 is at 70 + 2 * 18 = 106 and pin 14 at 304. The y of 90
    // is the lower edge of the body in addModule (14 + 76); the two must move together.
    return {70 + (pin - 1) * LcdPinPitch, 90};
}

void addModule(ConnectionSchematic &s, int pins)
{
    // The body reaches 18 units past its outer pins: with 14 pins it ends at 322, pin 14 being at
    // 304; with 16 it is 36 wider and ends at 358, pin 16 being at 340.
    s.lcd = QRectF(52, 14, 270 + (pins - 14) * LcdPinPitch, 76);
    s.glass = QRectF(100, 22, 174, 26);
    s.texts << SchematicText{s.glass.center(), QStringLiteral("LCD MODULE HD44780"),
                             Qt::AlignCenter, 10, true};
    for (int pin = 1; pin <= pins; ++pin) {
        const QPointF at = lcdPin(pin);
        s.lcdPins << at;
        // Number and name land at y = 64 and 78, between the glass, which ends at 48, and the pins
        // at 90.
        s.texts << SchematicText{at - QPointF(0, 26), QString::number(pin), Qt::AlignCenter, 8}
                << SchematicText{at - QPointF(0, 12), QLatin1String(LcdPinNames[pin - 1]),
                                 Qt::AlignCenter, 6};
    }
}

void addSupply(ConnectionSchematic &s)
{
    s.power = QRectF(10, 238, 16, 64);
    // Both pins sit on the connector's right edge, 10 + 16 = 26, at the heights of the rails, so
    // the rails can start straight from them.
    s.powerPlus = {26, PlusRail};
    s.powerGround = {26, GroundRail};
    s.texts << SchematicText{{32, PlusRail - 2},
                             QStringLiteral("+5V"),
                             Qt::AlignLeft | Qt::AlignBottom,
                             8}
            << SchematicText{
                   {32, GroundRail - 2}, QStringLiteral("GND"), Qt::AlignLeft | Qt::AlignBottom, 8};
    addContrast(s);
}

void addContrast(ConnectionSchematic &s)
{
    // The contrast potentiometer lies across the supply, its wiper to pin 3.
    s.resistorEnds[0] = {120, PlusRail};
    s.resistorEnds[1] = {180, PlusRail};
    s.resistor << s.resistorEnds[0] << QPointF(130, PlusRail);
    // Eight corners 5 apart, from x = 133.75 to 168.75, alternately above and below the rail, make
    // the zigzag between the straight leads.
    for (int i = 0; i < 8; ++i)
        s.resistor << QPointF(133.75 + i * 5, PlusRail + (i % 2 ? 5 : -5));
    s.resistor << QPointF(170, PlusRail) << s.resistorEnds[1];
    s.wiperTip = {150, PlusRail - 6};
    // The arrowhead points down, its base at PlusRail - 13. addModuleWires ends the wire from pin
    // 3 at that same height, so a change here must be made there too.
    s.wiper = QPolygonF({s.wiperTip, {146, PlusRail - 13}, {154, PlusRail - 13}});
    s.texts << SchematicText{{150, PlusRail + 9},
                             QStringLiteral("10K"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             8}
            << SchematicText{{150, PlusRail + 19},
                             QStringLiteral("CONTRAST"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             7};
}

QPolygonF dogLeg(QPointF from, qreal level, QPointF to)
{
    return QPolygonF({from, {from.x(), level}, {to.x(), level}, to});
}

void addSignalWires(ConnectionSchematic &s, const std::array<QPointF, 8> &data, QPointF enable,
                    QPointF select, int firstDataBit)
{
    // DB7 crosses highest, so no line runs over another's turn.
    for (int bit = firstDataBit; bit < 8; ++bit)
        s.wires << dogLeg(lcdPin(7 + bit), 168 - bit * 8, data[std::size_t(bit)]);
    // The levels continue the data lines' order: DB7 turns at 168 - 56 = 112, DB0 at 168, then E
    // at 184 and RS at 200. The further left the LCD pin, the lower its turn.
    s.wires << dogLeg(lcdPin(6), 184, enable) << dogLeg(lcdPin(4), 200, select);
}

void addOpenLowDataPins(ConnectionSchematic &s)
{
    for (int pin = 7; pin <= 10; ++pin) {
        // A stub 6 units long ends in the cross, so the pin visibly leads nowhere.
        const QPointF end = lcdPin(pin) + QPointF(0, 6);
        s.wires << QPolygonF({lcdPin(pin), end});
        s.strokes << QPolygonF({end + QPointF(-3, -3), end + QPointF(3, 3)})
                  << QPolygonF({end + QPointF(-3, 3), end + QPointF(3, -3)});
    }
    // The controller's own pull-ups hold them; in 4-bit mode it reads only
    // DB4-DB7.
    s.texts << SchematicText{{(lcdPin(7).x() + lcdPin(10).x()) / 2, lcdPin(7).y() + 12},
                             QStringLiteral("DB0-DB3 OPEN:\nPULLED UP\nINSIDE THE\nMODULE"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             6};
}

void addModuleWires(ConnectionSchematic &s, qreal groundRailEnd)
{
    // Contrast: pin 3 to the wiper.
    s.wires << QPolygonF(
        {lcdPin(3), {lcdPin(3).x(), 225}, {s.wiperTip.x(), 225}, {s.wiperTip.x(), PlusRail - 13}});

    // +5 V: the supply, pin 2 and the potentiometer.
    s.wires << QPolygonF({s.powerPlus, s.resistorEnds[0]})
            << QPolygonF({lcdPin(2), {lcdPin(2).x(), PlusRail}});
    // Pin 2's line meets the rail at x = 88, part way between the supply at 26 and the
    // potentiometer at 120; the dot marks a joint rather than a crossing.
    s.junctions << QPointF(lcdPin(2).x(), PlusRail);

    // Ground: one rail from the supply under everything.
    s.wires << QPolygonF({s.powerGround, {groundRailEnd, GroundRail}})
            << QPolygonF({s.resistorEnds[1], {s.resistorEnds[1].x(), GroundRail}});
    // This joint is at x = 180, so groundRailEnd has to be at least that for the dot to lie on the
    // rail.
    s.junctions << QPointF(s.resistorEnds[1].x(), GroundRail);

    // The module's ground and R/W (it is never read) go to ground where they
    // leave it: a line from pin 1 to the rail would cross the +5 V one.
    for (int pin : {1, 5}) {
        s.wires << QPolygonF({lcdPin(pin), lcdPin(pin) + QPointF(0, 14)});
        s.grounds << lcdPin(pin) + QPointF(0, 14);
    }
}

QString wiringLine(const QString &signal, const QString &connectorPin, int lcdPin)
{
    return wiringLine(signal, connectorPin, QStringLiteral("pin %1").arg(lcdPin));
}

QString wiringLine(const QString &signal, const QString &connectorPin, const QString &lcdPins)
{
    // Dashes up to a common column, so the LCD pins line up roughly.
    const QString left =
        connectorPin.isEmpty() ? signal : signal + QStringLiteral("   ") + connectorPin;
    // Text, dashes and two spaces add up to 48 characters, the width wiringHeading pads to: 20
    // characters of text get 26 dashes. Beyond 42 characters the minimum of 4 dashes holds and the
    // LCD pin moves right of the column.
    const int dashes = std::max(4, 46 - int(left.size()));
    return left + QLatin1Char(' ') + QString(dashes, QLatin1Char('-')) + QLatin1Char(' ') + lcdPins;
}

QString wiringHeading(const QString &connector)
{
    return connector.leftJustified(48) + QStringLiteral("LCD display pin");
}

} // namespace SchematicParts
