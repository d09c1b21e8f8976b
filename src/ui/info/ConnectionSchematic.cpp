#include "ui/info/ConnectionSchematic.h"

#include <algorithm>

namespace {

constexpr qreal LcdPinPitch = 18;
constexpr qreal PortPitch = 19;
constexpr qreal PortTopRow = 235;
constexpr qreal PortBottomRow = 255;
constexpr qreal GroundRail = 290;
constexpr qreal PlusRail = 250;

const char *const LcdPinNames[14] = {"GND", "VDD", "VO",  "RS",  "R/W", "E",   "DB0",
                                     "DB1", "DB2", "DB3", "DB4", "DB5", "DB6", "DB7"};

QPointF lcdPin(int pin)
{
    return {70 + (pin - 1) * LcdPinPitch, 90};
}

QPointF portPin(int pin)
{
    // Pins 1 to 13 on the wide row, 14 to 25 between them on the narrow one.
    if (pin <= 13)
        return {230 + (pin - 1) * PortPitch, PortTopRow};
    return {230 + PortPitch / 2 + (pin - 14) * PortPitch, PortBottomRow};
}

// From an LCD pin straight down to `level`, across, and down to a port pin.
QPolygonF dogLeg(QPointF from, qreal level, QPointF to)
{
    return QPolygonF({from, {from.x(), level}, {to.x(), level}, to});
}

void addLcd(ConnectionSchematic &s)
{
    s.lcd = QRectF(52, 14, 270, 76);
    s.glass = QRectF(100, 22, 174, 26);
    s.texts << SchematicText{s.glass.center(), QStringLiteral("LCD MODULE HD44780"),
                             Qt::AlignCenter, 10, true};
    for (int pin = 1; pin <= 14; ++pin) {
        const QPointF at = lcdPin(pin);
        s.lcdPins << at;
        s.texts << SchematicText{at - QPointF(0, 26), QString::number(pin), Qt::AlignCenter, 8}
                << SchematicText{at - QPointF(0, 12), QLatin1String(LcdPinNames[pin - 1]),
                                 Qt::AlignCenter, 6};
    }
}

void addPort(ConnectionSchematic &s)
{
    for (int pin = 1; pin <= 25; ++pin)
        s.portPins << portPin(pin);
    const qreal left = portPin(1).x() - 12;
    const qreal right = portPin(13).x() + 12;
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

void addSupply(ConnectionSchematic &s)
{
    s.power = QRectF(10, 238, 16, 64);
    s.powerPlus = {26, PlusRail};
    s.powerGround = {26, GroundRail};
    s.texts << SchematicText{{18, 236},
                             QStringLiteral("POWER"),
                             Qt::AlignHCenter | Qt::AlignBottom,
                             8,
                             true}
            << SchematicText{{32, PlusRail - 2},
                             QStringLiteral("+5V"),
                             Qt::AlignLeft | Qt::AlignBottom,
                             8}
            << SchematicText{
                   {32, GroundRail - 2}, QStringLiteral("GND"), Qt::AlignLeft | Qt::AlignBottom, 8};

    // The contrast potentiometer lies across the supply, its wiper to pin 3.
    s.resistorEnds[0] = {120, PlusRail};
    s.resistorEnds[1] = {180, PlusRail};
    s.resistor << s.resistorEnds[0] << QPointF(130, PlusRail);
    for (int i = 0; i < 8; ++i)
        s.resistor << QPointF(133.75 + i * 5, PlusRail + (i % 2 ? 5 : -5));
    s.resistor << QPointF(170, PlusRail) << s.resistorEnds[1];
    s.wiperTip = {150, PlusRail - 6};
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

void addWires(ConnectionSchematic &s)
{
    // Data lines: DB7 crosses highest, so no line runs over another's turn.
    for (int bit = 0; bit < 8; ++bit)
        s.wires << dogLeg(lcdPin(7 + bit), 168 - bit * 8, portPin(2 + bit));
    s.wires << dogLeg(lcdPin(6), 184, portPin(16))  // E
            << dogLeg(lcdPin(4), 200, portPin(17)); // RS

    // Contrast: pin 3 to the wiper.
    s.wires << QPolygonF({lcdPin(3), {lcdPin(3).x(), 225}, {150, 225}, {150, PlusRail - 13}});

    // +5 V: the supply, pin 2 and the potentiometer.
    s.wires << QPolygonF({s.powerPlus, s.resistorEnds[0]})
            << QPolygonF({lcdPin(2), {lcdPin(2).x(), PlusRail}});
    s.junctions << QPointF(lcdPin(2).x(), PlusRail);

    // Ground: one rail from the supply under everything to the port's pin 25.
    const QPointF railEnd(portPin(25).x(), GroundRail);
    s.wires << QPolygonF({s.powerGround, railEnd})
            << QPolygonF({s.resistorEnds[1], {s.resistorEnds[1].x(), GroundRail}});
    s.junctions << QPointF(s.resistorEnds[1].x(), GroundRail);
    for (int pin = 18; pin <= 25; ++pin) {
        s.wires << QPolygonF({portPin(pin), {portPin(pin).x(), GroundRail}});
        if (pin != 25)
            s.junctions << QPointF(portPin(pin).x(), GroundRail);
    }

    // The module's ground and R/W (it is never read) go to ground where they
    // leave it: a line from pin 1 to the rail would cross the +5 V one.
    for (int pin : {1, 5}) {
        s.wires << QPolygonF({lcdPin(pin), lcdPin(pin) + QPointF(0, 14)});
        s.grounds << lcdPin(pin) + QPointF(0, 14);
    }
}

QString connectionLine(const QString &signal, const QString &portPin, int lcdPin)
{
    // Dashes up to a common column, so the LCD pins line up roughly.
    const QString left = portPin.isEmpty() ? signal : signal + QStringLiteral("   ") + portPin;
    const int dashes = std::max(4, 46 - int(left.size()));
    return left + QLatin1Char(' ') + QString(dashes, QLatin1Char('-')) +
           QStringLiteral(" pin %1").arg(lcdPin);
}

} // namespace

ConnectionSchematic connectionSchematic()
{
    ConnectionSchematic s;
    addLcd(s);
    addPort(s);
    addSupply(s);
    addWires(s);
    return s;
}

QStringList connectionLines()
{
    QStringList lines{
        QStringLiteral("Parallel port pin                               LCD display pin")};
    for (int bit = 0; bit < 8; ++bit)
        lines << connectionLine(QStringLiteral("DB%1").arg(bit),
                                QStringLiteral("pin %1").arg(bit + 2), 7 + bit);
    lines << connectionLine(QStringLiteral("GND 0V"), QStringLiteral("pins 18-25"), 1)
          << connectionLine(QStringLiteral("Read/Write (CONNECTED TO gnd)"), {}, 5)
          << connectionLine(QStringLiteral("VDD +5V (from the power supply)"), {}, 2)
          << connectionLine(QStringLiteral("Enable"), QStringLiteral("pin 16"), 6)
          << connectionLine(QStringLiteral("RS"), QStringLiteral("pin 17"), 4)
          << connectionLine(QStringLiteral("R=from 0 to 10K Ohms LCD CONTRAST"), {}, 3);
    return lines;
}
