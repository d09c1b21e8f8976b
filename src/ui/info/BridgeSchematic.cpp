#include "ui/info/BridgeSchematic.h"

#include <algorithm>

namespace {

constexpr qreal HeaderRow = 235;
constexpr qreal HeaderPitch = 19;
constexpr qreal GroundRail = 290;
constexpr qreal PlusRail = 250;

// The board's header as drawn: digital pins 2 to 12, a gap, then GND.
constexpr int FirstPin = 2;
constexpr int LastPin = 12;

QPointF boardPin(int pin)
{
    return {230 + (pin - FirstPin) * HeaderPitch, HeaderRow};
}

QPointF boardGround()
{
    return boardPin(LastPin) + QPointF(2 * HeaderPitch, 0);
}

QPolygonF dogLeg(QPointF from, qreal level, QPointF to)
{
    return QPolygonF({from, {from.x(), level}, {to.x(), level}, to});
}

// The module, its supply and contrast potentiometer as the port's drawing has
// them; the port and every wire go. The supply is the board's 5V and GND.
ConnectionSchematic moduleAndSupply()
{
    ConnectionSchematic s = connectionSchematic();
    s.portShell.clear();
    s.portPins.clear();
    s.wires.clear();
    s.junctions.clear();
    s.grounds.clear();
    // The port's captions are the ones low and to the right.
    s.texts.erase(std::remove_if(s.texts.begin(), s.texts.end(),
                                 [](const SchematicText &text) {
                                     return text.at.x() > 200 && text.at.y() > 200;
                                 }),
                  s.texts.end());
    for (SchematicText &text : s.texts) {
        if (text.text == QLatin1String("POWER")) {
            text.text = QStringLiteral("FROM THE BOARD");
            text.at = {s.power.left(), text.at.y()};
            text.alignment = Qt::AlignLeft | Qt::AlignBottom;
        }
    }
    return s;
}

void addBoard(ConnectionSchematic &s)
{
    for (int pin = FirstPin; pin <= LastPin; ++pin) {
        s.portPins << boardPin(pin);
        s.texts << SchematicText{boardPin(pin) + QPointF(0, 8), QString::number(pin),
                                 Qt::AlignHCenter | Qt::AlignTop, 7};
    }
    s.portPins << boardGround();
    s.texts << SchematicText{boardGround() + QPointF(0, 8), QStringLiteral("GND"),
                             Qt::AlignHCenter | Qt::AlignTop, 7};
    const qreal left = boardPin(FirstPin).x() - 14;
    const qreal right = boardGround().x() + 16;
    s.portShell = QPolygonF({{left, HeaderRow - 11},
                             {right, HeaderRow - 11},
                             {right, HeaderRow + 24},
                             {left, HeaderRow + 24},
                             {left, HeaderRow - 11}});
    s.texts << SchematicText{{(left + right) / 2, GroundRail + 6},
                             QStringLiteral("ARDUINO UNO OR NANO (ATMEGA328P)"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             9,
                             true};
}

void addWires(ConnectionSchematic &s)
{
    const auto lcdPin = [&s](int pin) { return s.lcdPins[pin - 1]; };
    for (int bit = 0; bit < 8; ++bit)
        s.wires << dogLeg(lcdPin(7 + bit), 168 - bit * 8, boardPin(FirstPin + bit));
    s.wires << dogLeg(lcdPin(6), 184, boardPin(10))  // E
            << dogLeg(lcdPin(4), 200, boardPin(11)); // RS

    s.wires << QPolygonF(
        {lcdPin(3), {lcdPin(3).x(), 225}, {s.wiperTip.x(), 225}, {s.wiperTip.x(), PlusRail - 13}});
    s.wires << QPolygonF({s.powerPlus, s.resistorEnds[0]})
            << QPolygonF({lcdPin(2), {lcdPin(2).x(), PlusRail}});
    s.junctions << QPointF(lcdPin(2).x(), PlusRail);

    // Ground under everything to the board's GND pin.
    const QPointF railEnd(boardGround().x(), GroundRail);
    s.wires << QPolygonF({s.powerGround, railEnd}) << QPolygonF({boardGround(), railEnd})
            << QPolygonF({s.resistorEnds[1], {s.resistorEnds[1].x(), GroundRail}});
    s.junctions << QPointF(s.resistorEnds[1].x(), GroundRail);
    for (int pin : {1, 5}) {
        s.wires << QPolygonF({lcdPin(pin), lcdPin(pin) + QPointF(0, 14)});
        s.grounds << lcdPin(pin) + QPointF(0, 14);
    }
}

QString bridgeLine(const QString &signal, const QString &boardPin, int lcdPin)
{
    const QString left = boardPin.isEmpty() ? signal : signal + QStringLiteral("   ") + boardPin;
    const int dashes = std::max(4, 46 - int(left.size()));
    return left + QLatin1Char(' ') + QString(dashes, QLatin1Char('-')) +
           QStringLiteral(" pin %1").arg(lcdPin);
}

} // namespace

ConnectionSchematic bridgeSchematic()
{
    ConnectionSchematic s = moduleAndSupply();
    addBoard(s);
    addWires(s);
    return s;
}

QStringList bridgeLines()
{
    QStringList lines{
        QStringLiteral("Arduino pin                                     LCD display pin")};
    for (int bit = 0; bit < 8; ++bit)
        lines << bridgeLine(QStringLiteral("DB%1").arg(bit),
                            QStringLiteral("pin %1").arg(FirstPin + bit), 7 + bit);
    lines << bridgeLine(QStringLiteral("GND 0V"), QStringLiteral("GND"), 1)
          << bridgeLine(QStringLiteral("Read/Write (CONNECTED TO gnd)"), {}, 5)
          << bridgeLine(QStringLiteral("VDD +5V"), QStringLiteral("5V"), 2)
          << bridgeLine(QStringLiteral("Enable"), QStringLiteral("pin 10"), 6)
          << bridgeLine(QStringLiteral("RS"), QStringLiteral("pin 11"), 4)
          << bridgeLine(QStringLiteral("R=from 0 to 10K Ohms LCD CONTRAST"), {}, 3);
    return lines;
}
