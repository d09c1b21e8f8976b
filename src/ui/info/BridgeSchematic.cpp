/*
 * Builds the drawing and the text list for the LCD module wired to an Arduino board.
 * bridgeSchematic fills one ConnectionSchematic: the shared module and supply parts come first,
 * then the board's header, then the wires. Every position on the header comes from boardPin, so
 * pins, labels, outline and wires move together when the row or pitch constants change.
 * bridgeLines builds its text from the same pin constants, which keeps the list in step with the
 * drawing.
 */
#include "ui/info/BridgeSchematic.h"

#include "ui/info/SchematicParts.h"

namespace {

using namespace SchematicParts;

constexpr qreal HeaderRow = 235;
constexpr qreal HeaderPitch = 19;

// The board's header as drawn: digital pins 2 to 12, a gap, then GND.
constexpr int FirstPin = 2;
constexpr int LastPin = 12;
constexpr int EnablePin = 10;
constexpr int SelectPin = 11;

// With a pitch of 19, pin 2 stands at x 230 and pin 12 at 230 + 10 * 19 = 420.
QPointF boardPin(int pin)
{
    return {230 + (pin - FirstPin) * HeaderPitch, HeaderRow};
}

// Two pitches past pin 12, at x 458, which leaves one empty place as the gap.
QPointF boardGround()
{
    return boardPin(LastPin) + QPointF(2 * HeaderPitch, 0);
}

void addBoard(ConnectionSchematic &s)
{
    // The list starts with pin 2, so portPins[0] is pin 2, portPins[10] is pin 12 and GND follows
    // at [11].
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
    // The first corner is repeated at the end to close the outline.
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
    // Indexed by data bit, not by pin: bit 0 is at pin 2 and bit 7 at pin 9.
    std::array<QPointF, 8> data;
    for (int bit = 0; bit < 8; ++bit)
        data[std::size_t(bit)] = boardPin(FirstPin + bit);
    addSignalWires(s, data, boardPin(EnablePin), boardPin(SelectPin));

    // Ground under everything to the board's GND pin.
    addModuleWires(s, boardGround().x());
    s.wires << QPolygonF({boardGround(), {boardGround().x(), GroundRail}});
}

} // namespace

ConnectionSchematic bridgeSchematic()
{
    // The module, its supply and contrast potentiometer as the port's drawing
    // has them; the supply is the board's 5V and GND.
    ConnectionSchematic s;
    addModule(s);
    addSupply(s);
    // The caption takes its left edge from s.power, which is a null rectangle in a new schematic,
    // so it comes after the calls that lay out the parts.
    s.texts << SchematicText{{s.power.left(), 236},
                             QStringLiteral("FROM THE BOARD"),
                             Qt::AlignLeft | Qt::AlignBottom,
                             8,
                             true};
    addBoard(s);
    addWires(s);
    return s;
}

QStringList bridgeLines()
{
    QStringList lines{
        QStringLiteral("Arduino pin                                     LCD display pin")};
    // DB0 gives board pin 2 and LCD pin 7, DB7 gives board pin 9 and LCD pin 14.
    for (int bit = 0; bit < 8; ++bit)
        lines << wiringLine(QStringLiteral("DB%1").arg(bit),
                            QStringLiteral("pin %1").arg(FirstPin + bit), 7 + bit);
    lines << wiringLine(QStringLiteral("GND 0V"), QStringLiteral("GND"), 1)
          << wiringLine(QStringLiteral("Read/Write (CONNECTED TO gnd)"), {}, 5)
          << wiringLine(QStringLiteral("VDD +5V"), QStringLiteral("5V"), 2)
          << wiringLine(QStringLiteral("Enable"), QStringLiteral("pin %1").arg(EnablePin), 6)
          << wiringLine(QStringLiteral("RS"), QStringLiteral("pin %1").arg(SelectPin), 4)
          << wiringLine(QStringLiteral("R=from 0 to 10K Ohms LCD CONTRAST"), {}, 3);
    return lines;
}
