/*
 * Lays out a drawing of an LCD module wired to an I2C port expander, and writes the same wiring as
 * text. backpackSchematic passes one ConnectionSchematic through a row of helpers that append
 * wires, strokes, labels and symbols to it. addChip has to run before the helpers that follow it,
 * because it records the pin positions in chipPins from which they draw. They share fixed
 * coordinates with y growing downwards, so moving one part can make it collide with another.
 * backpackLines does not use the drawing, so a change of wiring has to be made in both.
 */
#include "ui/info/BackpackSchematic.h"

#include "ui/info/SchematicParts.h"

#include <QLineF>

namespace {

using namespace SchematicParts;

// The expander's pins by their DIP numbers.
enum ChipPin { A0 = 1, P0 = 4, P3 = 7, Vss = 8, P4 = 9, Int = 13, Scl = 14, Sda = 15, Vdd = 16 };
constexpr int ChipPinCount = 16;

// Turns an output number, 0 to 7, into a DIP pin number. VSS sits on pin 8 between P3 and P4,
// hence the two ranges: output 3 is pin 7, output 4 is pin 9 and output 7 is pin 12.
int outputPin(int output)
{
    return output < 4 ? P0 + output : P4 + output - 4;
}

constexpr qreal ChipLeft = 162;
constexpr qreal ChipTop = 176;
constexpr qreal ChipRight = 326;
constexpr qreal ChipBottom = 228;

// The header: GND, VCC, SDA and SCL from the top.
enum HeaderPin { HeaderGnd = 1, HeaderVcc, HeaderSda, HeaderScl };
constexpr qreal HeaderX = 458;
constexpr qreal HeaderTop = 158;
constexpr qreal HeaderPitch = 16;

QPointF headerPin(int pin)
{
    // Pins count from 1, giving heights of 158, 174, 190 and 206. The last two match the heights
    // addChip gives SDA and SCL, which keeps the bus lines level.
    return {HeaderX, HeaderTop + (pin - 1) * HeaderPitch};
}

// The backlight's transistor, its base on the left.
constexpr QPointF SwitchCentre{366, 150};

// A line the expander drives, the module's pin and the map's output for it.
struct DrivenLine {
    int lcdPin;
    // The expander's output number, not its DIP pin; outputPin converts it.
    int output;
    const char *signal;
};

// In the order of the module's pins: each takes the next place along the
// expander's top edge, so that however the map runs no two lines cross.
std::array<DrivenLine, 7> drivenLines(const ModuleWiring::BackpackPins &pins)
{
    // topPlace and turnLevel rely on this order: indexes 0 to 2 are the control lines and 3 to 6
    // are DB4 to DB7.
    return {{{4, pins.rs, "RS"},
             {5, pins.rw, "Read/Write"},
             {6, pins.e, "Enable"},
             {11, pins.data[0], "DB4"},
             {12, pins.data[1], "DB5"},
             {13, pins.data[2], "DB6"},
             {14, pins.data[3], "DB7"}}};
}

// Where each driven line meets the expander, and the level it turns at: RS,
// R/W and E run right, lowest first; DB4-DB7 step just left of their pins.
QPointF topPlace(std::size_t line)
{
    if (line < 3)
        return {169 + qreal(line) * 18, ChipTop};
    // Index 3 belongs to module pin 11 and index 6 to pin 14.
    return {lcdPin(11 + int(line) - 3).x() - 9, ChipTop};
}

qreal turnLevel(std::size_t line)
{
    // RS turns at 160, Read/Write at 150 and Enable at 140. A line that ends further right turns
    // higher, so its final drop passes beyond the ends of the lower ones. The data lines can share
    // one level because each moves just 9 units sideways.
    return line < 3 ? 160 - qreal(line) * 10 : 120;
}

// Draws a resistor: a straight lead of 4 units at each end and six peaks between them, 3.5 units
// to alternate sides. For a length of 20 the step is (20 - 8) / 6 = 2, putting the peaks at 5, 7,
// 9 and so on up to 15. The two points must differ, since the direction is divided by their
// distance, and lie more than 8 apart to leave room for the peaks.
QPolygonF zigzag(QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const QPointF along = (to - from) / line.length();
    const QPointF across(-along.y(), along.x());
    const qreal lead = 4;
    const qreal step = (line.length() - 2 * lead) / 6;
    QPolygonF z{from, from + along * lead};
    for (int i = 0; i < 6; ++i)
        z << from + along * (lead + (i + 0.5) * step) + across * (i % 2 ? -3.5 : 3.5);
    z << to - along * lead << to;
    return z;
}

// A line from `from` to `to`, a bar across its end and VCC beyond: the
// backpack's supply, which comes from the header's VCC.
void addVccFlag(ConnectionSchematic &s, QPointF from, QPointF to)
{
    s.wires << QPolygonF({from, to});
    // A unit vector from wire to flag, so the two points must not coincide. The bar is drawn at
    // right angles to it, 5 units to each side.
    const QPointF along = (to - from) / QLineF(from, to).length();
    const QPointF across(-along.y(), along.x());
    s.strokes << QPolygonF({to - across * 5, to + across * 5});
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The label is anchored at its edge nearest the bar, so it grows away from the wire. A
    // positive y means the wire runs down and the text goes below; a wire running right keeps the
    // default.
    if (along.y() > 0.5)
        alignment = Qt::AlignHCenter | Qt::AlignTop;
    else if (along.y() < -0.5)
        alignment = Qt::AlignHCenter | Qt::AlignBottom;
    else if (along.x() < -0.5)
        alignment = Qt::AlignRight | Qt::AlignVCenter;
    s.texts << SchematicText{to + along * 2, QStringLiteral("VCC"), alignment, 6};
}

void addGround(ConnectionSchematic &s, QPolygonF wire)
{
    // The symbol goes where the wire ends, so a wire must have at least one point and be listed
    // with its ground end last.
    s.grounds << wire.last();
    s.wires << wire;
}

void addChip(ConnectionSchematic &s, const ModuleWiring::BackpackPins &pins, std::uint8_t address)
{
    s.chip = QRectF(QPointF(ChipLeft, ChipTop), QPointF(ChipRight, ChipBottom));
    // Sized up front because the pins are filled in by number, not in sequence. Pin n is kept at
    // index n - 1.
    s.chipPins.resize(ChipPinCount);
    const auto label = [&s](int pin, QPointF at, const QString &name) {
        s.chipPins[pin - 1] = at;
        Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop;
        QPointF inside = at + QPointF(0, 3);
        // Comparing floating-point values exactly works here because the callers pass the very
        // constants ChipBottom and ChipRight. A pin placed by a computed value near an edge would
        // be taken for one on the top edge.
        if (at.y() == ChipBottom) {
            alignment = Qt::AlignHCenter | Qt::AlignBottom;
            inside = at - QPointF(0, 3);
        } else if (at.x() == ChipRight) {
            alignment = Qt::AlignRight | Qt::AlignVCenter;
            inside = at - QPointF(3, 0);
        }
        s.texts << SchematicText{inside, name, alignment, 6};
    };
    const std::array<DrivenLine, 7> lines = drivenLines(pins);
    // The outputs are placed by the module pin they serve, not by their own number. With the
    // backlight's they fill the eight output entries of chipPins, provided the map uses each
    // output once; a repeated output would overwrite the earlier position and leave another pin
    // unset.
    for (std::size_t line = 0; line < lines.size(); ++line)
        label(outputPin(lines[line].output), topPlace(line),
              QStringLiteral("P%1").arg(lines[line].output));
    label(outputPin(pins.backlight), {313, ChipTop}, QStringLiteral("P%1").arg(pins.backlight));
    for (int a = 0; a < 3; ++a)
        label(A0 + a, {226 + a * 18.0, ChipBottom}, QStringLiteral("A%1").arg(a));
    label(Vss, {286, ChipBottom}, QStringLiteral("VSS"));
    label(Vdd, {304, ChipBottom}, QStringLiteral("VDD"));
    label(Sda, {ChipRight, 190}, QStringLiteral("SDA"));
    label(Scl, {ChipRight, 206}, QStringLiteral("SCL"));
    label(Int, {ChipRight, 218}, QStringLiteral("INT"));
    s.texts << SchematicText{s.chip.center(), expanderName(address), Qt::AlignCenter, 9, true};
}

void addSignalLines(ConnectionSchematic &s, const ModuleWiring::BackpackPins &pins)
{
    const std::array<DrivenLine, 7> lines = drivenLines(pins);
    for (std::size_t line = 0; line < lines.size(); ++line)
        s.wires << dogLeg(lcdPin(lines[line].lcdPin), turnLevel(line),
                          s.chipPins[outputPin(lines[line].output) - 1]);
}

// The backlight's cathode to ground through an NPN transistor whose base
// the expander drives through a resistor; the anode on VCC.
void addBacklight(ConnectionSchematic &s, const ModuleWiring::BackpackPins &pins)
{
    const QPointF c = SwitchCentre;
    // With the centre at (366, 150), the input lies at (328, 150), the base at (352, 150), the
    // collector at (372, 130) and the emitter at (372, 170).
    const QPointF input = c - QPointF(38, 0);
    const QPointF base = c - QPointF(14, 0);
    const QPointF collector = c + QPointF(6, -20);
    const QPointF emitter = c + QPointF(6, 20);
    s.backlightSwitch = {input, collector, emitter};
    s.strokes << zigzag(input, base) << QPolygonF({base, c - QPointF(6, 0)})
              << QPolygonF({c + QPointF(-6, -10), c + QPointF(-6, 10)})
              << QPolygonF({c + QPointF(-6, -5), c + QPointF(6, -12), collector})
              << QPolygonF({c + QPointF(-6, 5), c + QPointF(6, 12), emitter});
    // The emitter's arrow, pointing out of the transistor.
    const QPointF tip = c + QPointF(5, 11.4);
    // A unit vector from the tip back along the emitter's slanted stroke. The head is 5 units long
    // and 5 wide at its back.
    const QPointF back = (c + QPointF(-6, 5) - tip) / QLineF(c + QPointF(-6, 5), tip).length();
    const QPointF side(-back.y(), back.x());
    s.solids << QPolygonF({tip, tip + back * 5 + side * 2.5, tip + back * 5 - side * 2.5});
    s.texts << SchematicText{base - QPointF(10, 10), QStringLiteral("BACKLIGHT"),
                             Qt::AlignHCenter | Qt::AlignBottom, 6};

    const QPointF output = s.chipPins[outputPin(pins.backlight) - 1];
    // Rises from the expander's output to the transistor's height, then runs right to the base
    // resistor.
    s.wires << QPolygonF({output, {output.x(), c.y()}, input});
    s.wires << QPolygonF(
        {lcdPin(16), lcdPin(16) + QPointF(0, 14), {collector.x(), lcdPin(16).y() + 14}, collector});
    addGround(s, QPolygonF({emitter, emitter + QPointF(0, 6)}));
    addVccFlag(s, lcdPin(15), lcdPin(15) + QPointF(0, 14));
}

// Each address input is pulled up on the backpack; a closed jumper (a blob
// of solder across its pads) takes it to ground.
void addJumpers(ConnectionSchematic &s, std::uint8_t address)
{
    for (int a = 0; a < 3; ++a) {
        // A0 is pin 1, so input a is found at index a.
        const QPointF pin = s.chipPins[A0 + a - 1];
        const QPointF upper = pin + QPointF(0, 10);
        const QPointF lower = pin + QPointF(0, 20);
        s.pads << upper << lower;
        // The wire stops 2.5 units short of the pad's centre, as the ground wire does at the lower
        // pad, so the gap between the pads stays visible when the jumper is open.
        s.wires << QPolygonF({pin, upper - QPointF(0, 2.5)});
        addGround(s, QPolygonF({lower + QPointF(0, 2.5), lower + QPointF(0, 8)}));
        // A clear address bit means a closed jumper. At 0x27 the low bits are 111 and no blob is
        // drawn; at 0x20 they are 000 and three are.
        if (!(address & (1 << a)))
            s.solids << QPolygonF(QRectF(upper - QPointF(3, 3), lower + QPointF(3, 3)));
    }
    // A0 used directly as an index has the value 1 and so picks the second pin, A1, which centres
    // the text under the three jumpers.
    s.texts << SchematicText{{s.chipPins[A0].x(), ChipBottom + 38},
                             QStringLiteral("ADDRESS JUMPERS\nOPEN = 1 (PULLED UP)"),
                             Qt::AlignHCenter | Qt::AlignTop,
                             6};
}

// SDA and SCL straight across to the header, each pulled up to VCC.
void addBus(ConnectionSchematic &s, BackpackHost host)
{
    for (int pin = HeaderGnd; pin <= HeaderScl; ++pin)
        s.portPins << headerPin(pin);
    const QRectF header(QPointF(HeaderX - 8, HeaderTop - 8),
                        QPointF(486, headerPin(HeaderScl).y() + 8));
    s.portShell = QPolygonF(header);
    // Indexed by pin number less one, so the order has to follow HeaderPin.
    const char *const names[] = {"GND", "VCC", "SDA", "SCL"};
    for (int pin = HeaderGnd; pin <= HeaderScl; ++pin)
        s.texts << SchematicText{headerPin(pin) + QPointF(6, 0), QLatin1String(names[pin - 1]),
                                 Qt::AlignLeft | Qt::AlignVCenter, 7};
    s.texts << SchematicText{{header.right(), header.bottom() + 4},
                             host == BackpackHost::BridgeBoard
                                 ? QStringLiteral("TO THE BRIDGE BOARD:\nGND TO GND, VCC TO 5V,\n"
                                                  "SDA TO A4, SCL TO A5;\n4.7K FROM A4 AND FROM\n"
                                                  "A5 TO 5V")
                                 : QStringLiteral("TO THE HOST'S I2C BUS:\nRASPBERRY PI PINS\n"
                                                  "3 (SDA) AND 5 (SCL),\nOR A USB-I2C ADAPTER"),
                             Qt::AlignRight | Qt::AlignTop,
                             6};

    const QPointF sda = s.chipPins[Sda - 1];
    const QPointF scl = s.chipPins[Scl - 1];
    s.wires << QPolygonF({sda, headerPin(HeaderSda)}) << QPolygonF({scl, headerPin(HeaderScl)});
    // SDA's pull-up rises and SCL's drops, so neither crosses the other line.
    const QPointF sdaNode(396, sda.y());
    // The nodes also stand at different x positions, 396 and 380, which keeps the two resistors
    // apart.
    const QPointF sclNode(380, scl.y());
    s.junctions << sdaNode << sclNode;
    s.wires << QPolygonF({sdaNode, sdaNode - QPointF(0, 6)})
            << QPolygonF({sclNode, sclNode + QPointF(0, 6)});
    s.strokes << zigzag(sdaNode - QPointF(0, 6), sdaNode - QPointF(0, 26))
              << zigzag(sclNode + QPointF(0, 6), sclNode + QPointF(0, 26));
    addVccFlag(s, sdaNode - QPointF(0, 26), sdaNode - QPointF(0, 34));
    addVccFlag(s, sclNode + QPointF(0, 26), sclNode + QPointF(0, 34));

    addGround(s, QPolygonF({headerPin(HeaderGnd), headerPin(HeaderGnd) - QPointF(14, 0),
                            headerPin(HeaderGnd) + QPointF(-14, 4)}));
    addVccFlag(s, headerPin(HeaderVcc), headerPin(HeaderVcc) - QPointF(28, 0));
}

// The module's own supply and contrast, from the backpack.
void addSupplyLines(ConnectionSchematic &s)
{
    addGround(s, QPolygonF({lcdPin(1), lcdPin(1) + QPointF(0, 14)}));
    addVccFlag(s, lcdPin(2), lcdPin(2) + QPointF(0, 14));
    addContrast(s);
    // From contrast pin 3 down to y 225, across to the potentiometer's wiper and down to it.
    // wiperTip and resistorEnds are read after addContrast, so that call has to stay ahead of
    // these lines.
    s.wires << QPolygonF(
        {lcdPin(3), {lcdPin(3).x(), 225}, {s.wiperTip.x(), 225}, {s.wiperTip.x(), PlusRail - 13}});
    addVccFlag(s, s.resistorEnds[0], s.resistorEnds[0] - QPointF(16, 0));
    addGround(s, QPolygonF({s.resistorEnds[1], s.resistorEnds[1] + QPointF(0, 8)}));
    addGround(s, QPolygonF({s.chipPins[Vss - 1], s.chipPins[Vss - 1] + QPointF(0, 8)}));
    addVccFlag(s, s.chipPins[Vdd - 1], s.chipPins[Vdd - 1] + QPointF(0, 10));
}

QString hexAddress(std::uint8_t address)
{
    // The prefix is added after toUpper so that its x stays small; 0x3f gives "0x3F" and 8 gives
    // "0x08".
    return QStringLiteral("0x") +
           QString::number(address, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString expanderName(std::uint8_t address)
{
    // The two chips differ in their fixed address bits: PCF8574 answers at 0x20 to 0x27, PCF8574A
    // at 0x38 to 0x3F. The address is not checked, so one outside both ranges still gets a name.
    return address >= 0x38 ? QStringLiteral("PCF8574A") : QStringLiteral("PCF8574");
}

QString jumperText(std::uint8_t address)
{
    // The low three bits are the jumpers, 1 for open. For 0x26 they are 110, which gives "A0
    // closed, A1 open, A2 open"; 7 and 0 get the short forms.
    const int set = address & 7;
    if (set == 7)
        return QStringLiteral("A0-A2 open");
    if (set == 0)
        return QStringLiteral("A0-A2 closed");
    QStringList jumpers;
    for (int a = 0; a < 3; ++a)
        jumpers << QStringLiteral("A%1 %2").arg(a).arg(set & (1 << a) ? QStringLiteral("open")
                                                                      : QStringLiteral("closed"));
    return jumpers.join(QStringLiteral(", "));
}

ConnectionSchematic backpackSchematic(const ModuleWiring::BackpackPins &pins, std::uint8_t address,
                                      BackpackHost host)
{
    ConnectionSchematic s;
    // Sixteen pins, because the backlight is wired to 15 and 16.
    addModule(s, 16);
    addOpenLowDataPins(s);
    addChip(s, pins, address);
    addSignalLines(s, pins);
    addBacklight(s, pins);
    addJumpers(s, address);
    addBus(s, host);
    addSupplyLines(s);
    s.texts << SchematicText{
        {244, 292},
        QStringLiteral("I2C BACKPACK: %1 AT %2").arg(expanderName(address), hexAddress(address)),
        Qt::AlignHCenter | Qt::AlignTop,
        9,
        true};
    return s;
}

QStringList backpackLines(const ModuleWiring::BackpackPins &pins, std::uint8_t address,
                          BackpackHost host)
{
    const QString chip = expanderName(address);
    const auto output = [](int p) { return QStringLiteral("P%1").arg(p); };
    QStringList lines{wiringHeading(chip + QStringLiteral(" output"))};
    // data[0] is DB4 on module pin 11 and data[3] is DB7 on pin 14, the same pairing as in
    // drivenLines.
    for (int bit = 0; bit < 4; ++bit)
        lines << wiringLine(QStringLiteral("DB%1").arg(4 + bit),
                            output(pins.data[std::size_t(bit)]), 11 + bit);
    lines << wiringLine(QStringLiteral("GND 0V"), QStringLiteral("GND"), 1)
          << wiringLine(QStringLiteral("Read/Write"), output(pins.rw), 5)
          << wiringLine(QStringLiteral("VDD +5V"), QStringLiteral("VCC"), 2)
          << wiringLine(QStringLiteral("Enable"), output(pins.e), 6)
          << wiringLine(QStringLiteral("RS"), output(pins.rs), 4)
          << wiringLine(QStringLiteral("Contrast potentiometer on the backpack"), {}, 3)
          << wiringLine(QStringLiteral("Backlight LED+"), QStringLiteral("VCC"), 15)
          << wiringLine(QStringLiteral("Backlight LED-"),
                        output(pins.backlight) + QStringLiteral(" through a transistor"), 16)
          << wiringLine(QStringLiteral("DB0-DB3 not connected"), {}, QStringLiteral("pins 7-10"));
    if (host == BackpackHost::BridgeBoard)
        lines << QStringLiteral("Header to the bridge board: GND to GND, VCC to 5V, SDA to A4, "
                                "SCL to A5")
              << QStringLiteral("4.7K from A4 to 5V and from A5 to 5V: the board's own pull-ups "
                                "are too weak");
    else
        lines << QStringLiteral("Header GND, VCC, SDA, SCL to the host's I2C bus; SDA and SCL "
                                "are pulled up to VCC on the backpack")
              << QStringLiteral("Raspberry Pi: SDA pin 3, SCL pin 5, VCC pin 2 (5V), GND pin 6; "
                                "or a USB-to-I2C adapter")
              << QStringLiteral("(a Pi's pins take 3.3V: take the pull-ups off or put a level "
                                "shifter between)");
    // The chip's name is added just for the PCF8574A: 0x27 gives "0x27 (A0-A2 open)" and 0x3F
    // gives "0x3F (PCF8574A, A0-A2 open)".
    lines << QStringLiteral("Address: %1 (%2%3)")
                 .arg(hexAddress(address),
                      address >= 0x38 ? chip + QStringLiteral(", ") : QString(),
                      jumperText(address));
    return lines;
}
