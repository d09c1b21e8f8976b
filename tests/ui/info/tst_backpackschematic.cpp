/*
 * Parses a wiring text, draws the backpack for it and follows the drawn lines to see which pins
 * they connect. Most tests run parsed() and then drawn(), hand the drawing's wires to
 * SchematicNets::Nets and compare net numbers; jumpers() instead starts from a bare address. The
 * pin lists are indexed from 0 while the test rows hold pin numbers counted from 1, hence the many
 * "- 1" subscripts. The last two tests leave the nets aside: one checks the geometry, the other
 * the text lines for the same wirings.
 */
#include "hd44780/ModuleWiring.h"
#include "ui/info/BackpackSchematic.h"

#include "SchematicNets.h"

#include <QTest>

// The backpack's drawing read back as a circuit: each of the expander's
// outputs joined to the module pin its map gives it, the backlight through
// the transistor, SDA and SCL to the header, the jumpers as the address
// sets them; and its list.
class TestBackpackSchematic : public QObject {
    Q_OBJECT

private slots:
    void outputNets_data();
    void outputNets();
    void backlight_data();
    void backlight();
    void busToTheHeader_data();
    void busToTheHeader();
    void lowDataPinsOpen();
    void jumpers_data();
    void jumpers();
    void staysInsideThePicture_data();
    void staysInsideThePicture();
    void lines_data();
    void lines();
};

namespace {

// A map other backpacks use: the data on the low half, E, R/W and RS above.
const char *const OtherMap = "i2c@0x3F:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3";

// Turns a wiring text into its parsed form. A text that does not parse ends the whole run through
// qFatal with the parser's message, so the dereference below is reached only with a value, and a
// mistyped test row cannot pass as an empty wiring.
ModuleWiring parsed(const QString &text)
{
    std::string error;
    const std::optional<ModuleWiring> wiring = parseModuleWiring(text.toStdString(), &error);
    if (!wiring)
        qFatal("%s: %s", qPrintable(text), error.c_str());
    return *wiring;
}

// Both halves of the wiring matter to the drawing: the pins decide which output goes to which
// module pin, the address decides the chip's name and the jumpers.
ConnectionSchematic drawn(const ModuleWiring &wiring)
{
    return backpackSchematic(wiring.pins, wiring.address);
}

// The expander's DIP pin of output Pn.
int outputPin(int output)
{
    // The outputs are not numbered in one run: P0 to P3 are on pins 4 to 7 and P4 to P7 on pins 9
    // to 12, as pin 8 is the chip's ground. So P3 gives 4 + 3 = 7 and P4 gives 5 + 4 = 9.
    return output < 4 ? 4 + output : 5 + output;
}

// Pin numbers counted from 1, like the results of outputPin(); subtract 1 before indexing
// chipPins.
constexpr int SclPin = 14;
constexpr int SdaPin = 15;

} // namespace

// Seven rows for each map: RS, R/W, E and the four data lines. The expected outputs are written
// out here rather than taken from the parsed wiring, so a parser that mixes up two signals fails
// too.
void TestBackpackSchematic::outputNets_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("lcdPin");

    // The numbers of the second entry have to agree with the text of OtherMap; change both
    // together.
    const struct {
        const char *name;
        const char *wiring;
        int rs, rw, e, d4;
    } maps[] = {{"common map", "i2c", 0, 1, 2, 4}, {"other map", OtherMap, 6, 5, 4, 0}};
    for (const auto &map : maps) {
        QTest::addRow("%s: RS", map.name) << map.wiring << map.rs << 4;
        QTest::addRow("%s: R/W", map.name) << map.wiring << map.rw << 5;
        QTest::addRow("%s: E", map.name) << map.wiring << map.e << 6;
        for (int line = 0; line < 4; ++line)
            QTest::addRow("%s: DB%d", map.name, 4 + line)
                << map.wiring << map.d4 + line << 11 + line;
    }
}

void TestBackpackSchematic::outputNets()
{
    QFETCH(QString, wiring);
    QFETCH(int, output);
    QFETCH(int, lcdPin);

    const ConnectionSchematic s = drawn(parsed(wiring));
    // The sizes are checked before any subscript, since the pin numbers used below run up to 16.
    QCOMPARE(s.chipPins.size(), 16);
    QCOMPARE(s.lcdPins.size(), 16);
    SchematicNets::Nets nets(s.wires);
    const qsizetype net = nets.netOf(s.chipPins[outputPin(output) - 1]);
    // A point that no line touches has net -1, and onNet() would then match every other
    // unconnected pin. The net has to be a real one before the lists below mean anything.
    QVERIFY(net >= 0);
    // That output and that module pin, nothing else.
    QCOMPARE(SchematicNets::onNet(nets, net, s.lcdPins), QList<qsizetype>{lcdPin - 1});
    QCOMPARE(SchematicNets::onNet(nets, net, s.chipPins), QList<qsizetype>{outputPin(output) - 1});
    // The header carries the bus and the supply, so an output's net must not reach it.
    QCOMPARE(SchematicNets::onNet(nets, net, s.portPins), QList<qsizetype>{});
}

void TestBackpackSchematic::backlight_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<int>("output");

    QTest::newRow("common map, P3") << "i2c" << 3;
    QTest::newRow("other map, P7") << OtherMap << 7;
}

// Follows the backlight's path in two separate nets, because the transistor sits between them: the
// output's net ends at the resistor, the cathode's net starts at the collector. The three points
// of backlightSwitch are, in order, the resistor's end, the collector and the emitter.
void TestBackpackSchematic::backlight()
{
    QFETCH(QString, wiring);
    QFETCH(int, output);

    const ConnectionSchematic s = drawn(parsed(wiring));
    QCOMPARE(s.backlightSwitch.size(), 3);
    SchematicNets::Nets nets(s.wires);
    // The output reaches the transistor's base resistor and no module pin.
    const qsizetype drive = nets.netOf(s.chipPins[outputPin(output) - 1]);
    QVERIFY(drive >= 0);
    QCOMPARE(nets.netOf(s.backlightSwitch[0]), drive);
    QCOMPARE(SchematicNets::onNet(nets, drive, s.lcdPins), QList<qsizetype>{});
    // The cathode (pin 16) on the collector alone, the emitter to ground.
    const qsizetype cathode = nets.netOf(s.lcdPins[15]);
    QCOMPARE(nets.netOf(s.backlightSwitch[1]), cathode);
    QCOMPARE(SchematicNets::onNet(nets, cathode, s.lcdPins), QList<qsizetype>{15});
    QCOMPARE(SchematicNets::onNet(nets, cathode, s.chipPins), QList<qsizetype>{});
    const qsizetype emitter = nets.netOf(s.backlightSwitch[2]);
    // Several ground symbols may be drawn, each on a net of its own, so it is enough that one of
    // them shares the emitter's net.
    bool grounded = false;
    for (const QPointF &symbol : s.grounds)
        grounded = grounded || nets.netOf(symbol) == emitter;
    QVERIFY(grounded);
}

void TestBackpackSchematic::busToTheHeader_data()
{
    QTest::addColumn<int>("chipPin");
    QTest::addColumn<int>("headerPin");

    // The header's pins: GND, VCC, SDA, SCL.
    QTest::newRow("SDA") << SdaPin << 3;
    QTest::newRow("SCL") << SclPin << 4;
}

void TestBackpackSchematic::busToTheHeader()
{
    QFETCH(int, chipPin);
    QFETCH(int, headerPin);

    const ConnectionSchematic s = drawn(parsed(QStringLiteral("i2c")));
    QCOMPARE(s.portPins.size(), 4);
    SchematicNets::Nets nets(s.wires);
    const qsizetype net = nets.netOf(s.chipPins[chipPin - 1]);
    QVERIFY(net >= 0);
    QCOMPARE(SchematicNets::onNet(nets, net, s.portPins), QList<qsizetype>{headerPin - 1});
    // Both bus lines leave the same side of the circuit for the same header; this comparison
    // catches SDA and SCL being joined to each other.
    QCOMPARE(SchematicNets::onNet(nets, net, s.chipPins), QList<qsizetype>{chipPin - 1});
    QCOMPARE(SchematicNets::onNet(nets, net, s.lcdPins), QList<qsizetype>{});
    // Its pull-up hangs on it.
    QVERIFY(s.junctions.size() >= 2);
    // A pull-up joins its line at a junction dot, so one of the dots has to lie on this net.
    QVERIFY(std::any_of(s.junctions.cbegin(), s.junctions.cend(),
                        [&](QPointF j) { return nets.netOf(j) == net; }));
}

// The module is driven over four data lines, so pins 7 to 10, DB0 to DB3, must lead nowhere. A pin
// without any line passes, and so does one with a line of its own that reaches no other module pin
// and no expander pin.
void TestBackpackSchematic::lowDataPinsOpen()
{
    const ConnectionSchematic s = drawn(parsed(QStringLiteral("i2c")));
    SchematicNets::Nets nets(s.wires);
    for (int pin = 7; pin <= 10; ++pin) {
        const qsizetype net = nets.netOf(s.lcdPins[pin - 1]);
        if (net >= 0) {
            QCOMPARE(SchematicNets::onNet(nets, net, s.chipPins), QList<qsizetype>{});
            QCOMPARE(SchematicNets::onNet(nets, net, s.lcdPins), QList<qsizetype>{pin - 1});
        }
    }
}

// The three lowest address bits are the jumpers A0 to A2, where 1 means open and 0 closed. 0x25
// ends in binary 101, so A0 and A2 are open and A1 is closed. The rest of the address tells the
// chip: the 0x20 rows expect a PCF8574, the 0x38 and 0x3F rows a PCF8574A.
void TestBackpackSchematic::jumpers_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("text");

    QTest::newRow("0x27: all open") << 0x27 << "PCF8574"
                                    << "A0-A2 open";
    QTest::newRow("0x20: all closed") << 0x20 << "PCF8574"
                                      << "A0-A2 closed";
    QTest::newRow("0x25: A1 closed") << 0x25 << "PCF8574"
                                     << "A0 open, A1 closed, A2 open";
    QTest::newRow("0x3F: PCF8574A, all open") << 0x3F << "PCF8574A"
                                              << "A0-A2 open";
    QTest::newRow("0x38: PCF8574A, all closed") << 0x38 << "PCF8574A"
                                                << "A0-A2 closed";
}

void TestBackpackSchematic::jumpers()
{
    QFETCH(int, address);
    QFETCH(QString, chip);
    QFETCH(QString, text);

    QCOMPARE(expanderName(std::uint8_t(address)), chip);
    QCOMPARE(jumperText(std::uint8_t(address)), text);

    // Each address pin's jumper: its upper pad on the pin's line, its lower
    // one to ground, and solder across them where the address bit is 0.
    const ConnectionSchematic s = backpackSchematic({}, std::uint8_t(address));
    SchematicNets::Nets nets(s.wires);
    QCOMPARE(s.pads.size(), 6);
    // The pads come in pairs, upper before lower, in the order A0, A1, A2; the same index a also
    // finds the address pins, which are the chip's pins 1 to 3.
    for (int a = 0; a < 3; ++a) {
        const QPointF upper = s.pads[2 * a];
        const QPointF lower = s.pads[2 * a + 1];
        QVERIFY(nets.netOf(s.chipPins[a]) >= 0);
        // The line meets the pad at its edge, not its centre, so the net is looked up 2.5 units
        // above the upper pad's centre, and below 2.5 units under the lower one's.
        QCOMPARE(nets.netOf(upper + QPointF(0, -2.5)), nets.netOf(s.chipPins[a]));
        bool grounded = false;
        for (const QPointF &symbol : s.grounds)
            grounded = grounded || nets.netOf(symbol) == nets.netOf(lower + QPointF(0, 2.5));
        QVERIFY(grounded);
        // A jumper counts as closed when one single filled shape covers the centres of both its
        // pads; two shapes covering one pad each would not join them.
        const bool closed =
            std::any_of(s.solids.cbegin(), s.solids.cend(), [&](const QPolygonF &p) {
                return p.containsPoint(upper, Qt::OddEvenFill) &&
                       p.containsPoint(lower, Qt::OddEvenFill);
            });
        // For 0x25 and a = 1 the mask is 2, the bit is 0 and solder is expected; for a = 2 the
        // mask is 4, the bit is 1 and there must be none.
        QCOMPARE(closed, !(address & (1 << a)));
    }
    // The caption names the chip and its address.
    const QString caption = QStringLiteral("I2C BACKPACK: %1 AT 0x%2")
                                .arg(chip)
                                .arg(QString::number(address, 16).toUpper());
    QVERIFY(std::any_of(s.texts.cbegin(), s.texts.cend(),
                        [&](const SchematicText &t) { return t.text == caption; }));
}

void TestBackpackSchematic::staysInsideThePicture_data()
{
    QTest::addColumn<QString>("wiring");

    QTest::newRow("common map") << "i2c";
    QTest::newRow("other map") << OtherMap;
}

void TestBackpackSchematic::staysInsideThePicture()
{
    QFETCH(QString, wiring);

    const ConnectionSchematic s = drawn(parsed(wiring));
    const QRectF picture(QPointF(0, 0), ConnectionSchematic::DesignSize);
    // Unites the outlines of all the larger parts with every line and filled shape, so a single
    // comparison with the picture's rectangle covers them.
    QRectF drawnArea = s.lcd | s.chip | s.portShell.boundingRect() | s.resistor.boundingRect();
    for (const QPolygonF &line : s.wires + s.strokes + s.solids)
        drawnArea |= line.boundingRect();
    QVERIFY(picture.contains(drawnArea));
    // No line runs through the expander.
    const QRectF inside = s.chip.adjusted(0.5, 0.5, -0.5, -0.5);
    for (const QPolygonF &wire : s.wires) {
        for (qsizetype i = 1; i < wire.size(); ++i) {
            // The points of a segment may run right to left or upwards, which would give a
            // rectangle of negative size; normalized() turns it round. A level or upright segment
            // has no height or width, and intersects() is false for such a rectangle, so it is
            // widened by 0.01 on each side. The chip was shrunk by 0.5 above so that lines may
            // still end on its edge.
            const QRectF segment = QRectF(wire[i - 1], wire[i]).normalized();
            QVERIFY(!inside.intersects(segment.adjusted(-0.01, -0.01, 0.01, 0.01)));
        }
    }
}

// Each row gives the start and the end of one expected line. The text between them is left open,
// so the wording there can change without touching the rows.
void TestBackpackSchematic::lines_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");

    QTest::newRow("heading") << "i2c"
                             << "PCF8574 output"
                             << "LCD display pin";
    QTest::newRow("common map: DB4") << "i2c"
                                     << "DB4   P4 -"
                                     << "- pin 11";
    QTest::newRow("common map: RS") << "i2c"
                                    << "RS   P0 -"
                                    << "- pin 4";
    QTest::newRow("common map: backlight") << "i2c"
                                           << "Backlight LED-   P3 through a transistor -"
                                           << "- pin 16";
    QTest::newRow("common map: address") << "i2c"
                                         << "Address: 0x27 (A0-A2 open)"
                                         << ")";
    QTest::newRow("other map: heading") << OtherMap << "PCF8574A output"
                                        << "LCD display pin";
    QTest::newRow("other map: DB4") << OtherMap << "DB4   P0 -"
                                    << "- pin 11";
    QTest::newRow("other map: RS") << OtherMap << "RS   P6 -"
                                   << "- pin 4";
    QTest::newRow("other map: backlight")
        << OtherMap << "Backlight LED-   P7 through a transistor -"
        << "- pin 16";
    QTest::newRow("other map: address") << OtherMap << "Address: 0x3F (PCF8574A, A0-A2 open)"
                                        << ")";
    QTest::newRow("mixed jumpers") << "i2c@0x21"
                                   << "Address: 0x21 (A0 open, A1 closed, A2 closed)"
                                   << ")";
    QTest::newRow("Raspberry Pi") << "i2c"
                                  << "Raspberry Pi: SDA pin 3, SCL pin 5"
                                  << "adapter";
}

void TestBackpackSchematic::lines()
{
    QFETCH(QString, wiring);
    QFETCH(QString, starts);
    QFETCH(QString, ends);

    const ModuleWiring w = parsed(wiring);
    const QStringList lines = backpackLines(w.pins, w.address);
    // The line is found by its start, not its position, so the order of the list is not tested.
    // When none matches, the failure message prints the whole list.
    const auto found = std::find_if(lines.cbegin(), lines.cend(),
                                    [&](const QString &line) { return line.startsWith(starts); });
    QVERIFY2(found != lines.cend(), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(found->endsWith(ends), qPrintable(*found));
}

QTEST_MAIN(TestBackpackSchematic)
#include "tst_backpackschematic.moc"
