#include "ui/info/PiHeaderSchematic.h"

#include "ui/info/SchematicParts.h"

#include <array>

namespace {

using namespace SchematicParts;

// The header's GPIO by pin, from pin 1: -1 for a supply or ground pin.
constexpr std::array<int, 40> HeaderGpio{
    -1, -1, 2,  -1, 3,  -1, 4, 14, -1, 15, 17, 18, 27, -1, 22, 23, -1, 24, 10, -1,
    9,  25, 11, 8,  -1, 7,  0, 1,  5,  -1, 6,  12, 13, -1, 19, 16, 26, 20, -1, 21,
};
constexpr int FiveVoltPin = 2;
constexpr int GroundPin = 6;

constexpr qreal OddRow = 236;
constexpr qreal EvenRow = PlusRail; // pin 2's 5 V feeds the rail straight across
constexpr qreal FirstColumn = 222;
constexpr qreal Pitch = 13;

QPointF headerPin(int pin)
{
    return {FirstColumn + (pin - 1) / 2 * Pitch, pin % 2 ? OddRow : EvenRow};
}

// A module pin's signal and the LCD pin it is.
struct Signal {
    QString name;
    int gpio;
    int lcdPin;
    qreal level; // where its line crosses over
};

QList<Signal> signalsOf(const GpioLines &lines, bool fourBit)
{
    QList<Signal> list;
    // DB7 crosses highest, so no line runs over another's turn.
    for (int bit = fourBit ? 4 : 0; bit < 8; ++bit)
        list << Signal{QStringLiteral("DB%1").arg(bit), lines.d[std::size_t(bit)], 7 + bit,
                       168.0 - bit * 8};
    list << Signal{QStringLiteral("E"), lines.e, 6, 184}
         << Signal{QStringLiteral("RS"), lines.rs, 4, 200};
    if (lines.rw != GpioLines::None)
        list << Signal{QStringLiteral("R/W"), lines.rw, 5, 212};
    return list;
}

// Down from the module to the header pin; to a lower-row pin between the
// columns, so as not to run over the upper row's pin.
QPolygonF signalWire(const Signal &signal, int pin)
{
    const QPointF to = headerPin(pin);
    if (pin % 2)
        return dogLeg(lcdPin(signal.lcdPin), signal.level, to);
    const qreal gap = to.x() + Pitch / 2;
    return QPolygonF({lcdPin(signal.lcdPin),
                      {lcdPin(signal.lcdPin).x(), signal.level},
                      {gap, signal.level},
                      {gap, to.y()},
                      to});
}

void addHeader(ConnectionSchematic &s)
{
    for (int pin = 1; pin <= 40; ++pin)
        s.portPins << headerPin(pin);
    const qreal left = FirstColumn - 16;
    const qreal right = headerPin(40).x() + 17;
    s.portShell = QPolygonF({{left, OddRow - 14},
                             {right, OddRow - 14},
                             {right, EvenRow + 14},
                             {left, EvenRow + 14},
                             {left, OddRow - 14}});
    // The end pins' numbers, the upper row's above it and the lower's below,
    // clear of the lines that come in from the sides.
    for (int pin : {1, 39})
        s.texts << SchematicText{headerPin(pin) - QPointF(0, 5), QString::number(pin),
                                 Qt::AlignHCenter | Qt::AlignBottom, 6};
    for (int pin : {2, 40})
        s.texts << SchematicText{headerPin(pin) + QPointF(0, 5), QString::number(pin),
                                 Qt::AlignHCenter | Qt::AlignTop, 6};
    s.texts << SchematicText{{(left + right) / 2, 278},
                             QStringLiteral("RASPBERRY PI 40-PIN HEADER"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             9,
                             true}
            << SchematicText{{(left + right) / 2, 292},
                             QStringLiteral("3.3 V LOGIC: R/W LOW, THE MODULE NEVER DRIVES IT"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             7};
}

// The module's supply from the header: 5 V across to the potentiometer's
// right end and up to pin 2 of the module, GND to ground symbols.
void addSupplyWires(ConnectionSchematic &s, bool rwGrounded)
{
    addContrast(s);
    s.wires << QPolygonF(
        {lcdPin(3), {lcdPin(3).x(), 225}, {s.wiperTip.x(), 225}, {s.wiperTip.x(), PlusRail - 13}});
    const QPointF fiveVolt = headerPin(FiveVoltPin);
    s.wires << QPolygonF({fiveVolt, s.resistorEnds[1]});
    const qreal feed = 200;
    s.wires << QPolygonF({lcdPin(2), {lcdPin(2).x(), 272}, {feed, 272}, {feed, PlusRail}});
    s.junctions << QPointF(feed, PlusRail);
    s.wires << QPolygonF({s.resistorEnds[0], s.resistorEnds[0] + QPointF(0, 10)});
    s.grounds << s.resistorEnds[0] + QPointF(0, 10);
    const QPointF ground = headerPin(GroundPin);
    s.wires << QPolygonF({ground, ground + QPointF(0, 18)});
    s.grounds << ground + QPointF(0, 18);
    QList<int> grounded{1};
    if (rwGrounded)
        grounded << 5;
    for (int pin : grounded) {
        s.wires << QPolygonF({lcdPin(pin), lcdPin(pin) + QPointF(0, 14)});
        s.grounds << lcdPin(pin) + QPointF(0, 14);
    }
}

// Which GPIO each signal takes and where, beside the module.
void addLegend(ConnectionSchematic &s, const QList<Signal> &signalList)
{
    QStringList rows;
    for (const Signal &signal : signalList) {
        const int pin = piHeaderPin(signal.gpio);
        rows << QStringLiteral("%1 GPIO%2 %3")
                    .arg(signal.name, -4)
                    .arg(signal.gpio)
                    .arg(pin ? QStringLiteral("PIN %1").arg(pin) : QStringLiteral("NOT ON HEADER"));
    }
    rows << QStringLiteral("+5V  PIN %1").arg(FiveVoltPin)
         << QStringLiteral("GND  PIN %1").arg(GroundPin);
    // A caption a row: the view draws each in a box of a few lines.
    for (qsizetype row = 0; row < rows.size(); ++row)
        s.texts << SchematicText{{s.lcd.right() + 10, s.lcd.top() - 8 + row * 8.0},
                                 rows[row],
                                 Qt::AlignLeft | Qt::AlignTop,
                                 7};
}

} // namespace

int piHeaderPin(int gpio)
{
    for (std::size_t i = 0; i < HeaderGpio.size(); ++i) {
        if (HeaderGpio[i] == gpio)
            return int(i) + 1;
    }
    return 0;
}

ConnectionSchematic piHeaderSchematic(const GpioLines &lines, bool fourBit)
{
    ConnectionSchematic s;
    addModule(s);
    addHeader(s);
    const QList<Signal> signalList = signalsOf(lines, fourBit);
    for (const Signal &signal : signalList) {
        if (const int pin = piHeaderPin(signal.gpio))
            s.wires << signalWire(signal, pin);
    }
    if (fourBit)
        addOpenLowDataPins(s);
    addSupplyWires(s, lines.rw == GpioLines::None);
    addLegend(s, signalList);
    return s;
}

QStringList piHeaderLines(const GpioLines &lines, bool fourBit)
{
    QStringList list{wiringHeading(fourBit ? QStringLiteral("Raspberry Pi header pin (4-bit)")
                                           : QStringLiteral("Raspberry Pi header pin"))};
    for (const Signal &signal : signalsOf(lines, fourBit)) {
        const int pin = piHeaderPin(signal.gpio);
        list << wiringLine(signal.name,
                           QStringLiteral("GPIO%1 %2")
                               .arg(signal.gpio)
                               .arg(pin ? QStringLiteral("pin %1").arg(pin)
                                        : QStringLiteral("(not on the header)")),
                           signal.lcdPin);
    }
    list << wiringLine(QStringLiteral("VDD +5V"), QStringLiteral("5V pin %1").arg(FiveVoltPin), 2)
         << wiringLine(QStringLiteral("GND 0V"), QStringLiteral("GND pin %1").arg(GroundPin), 1);
    if (lines.rw == GpioLines::None)
        list << wiringLine(QStringLiteral("Read/Write (CONNECTED TO gnd)"), {}, 5);
    list << wiringLine(QStringLiteral("R=from 0 to 10K Ohms LCD CONTRAST"), {}, 3);
    if (fourBit)
        list << wiringLine(QStringLiteral("DB0-DB3 not connected"), {},
                           QStringLiteral("pins 7-10"));
    list << QStringLiteral("(the module's inputs take 3.3 V as high; with R/W low it never "
                           "drives the Pi's pins)");
    return list;
}
