/*
 * Checks the wiring of a display to a Raspberry Pi header, from the pin of a single GPIO up to the
 * window that shows it. piHeaderPin() is tested alone first. The drawing from piHeaderSchematic()
 * is then read back through SchematicNets, with its portPins standing for the 40 header pins. A
 * short text such as "e=28" goes through linesOf() to say which GPIO a signal uses. The last tests
 * compare piHeaderLines() word for word and switch a ConnectionWindow between the parallel port
 * and the header.
 */
#include "ui/info/ConnectionWindow.h"
#include "ui/info/PiHeaderSchematic.h"

#include "SchematicNets.h"

#include "Wirings.h"
#include <QPlainTextEdit>

#include <QTest>

namespace {} // namespace

// The Raspberry Pi header drawing read back as a circuit: each signal on the
// header pin of its GPIO, the supply from pins 2 and 6.
class TestPiHeaderSchematic : public QObject {
    Q_OBJECT

private slots:
    void headerPins_data();
    void headerPins();
    void signalNets_data();
    void signalNets();
    void supplyFromTheHeader();
    void staysInsideThePicture_data();
    void staysInsideThePicture();
    void lines();
    void windowDrawsTheHeaderForGpio();
};

void TestPiHeaderSchematic::headerPins_data()
{
    QTest::addColumn<int>("gpio");
    QTest::addColumn<int>("pin");

    // The common wiring's lines, both ends of the header, and a line it lacks.
    QTest::newRow("GPIO25, RS") << 25 << 22;
    QTest::newRow("GPIO24, E") << 24 << 18;
    QTest::newRow("GPIO23, DB4") << 23 << 16;
    QTest::newRow("GPIO17, DB5") << 17 << 11;
    QTest::newRow("GPIO18, DB6") << 18 << 12;
    QTest::newRow("GPIO22, DB7") << 22 << 15;
    QTest::newRow("GPIO2, the first") << 2 << 3;
    QTest::newRow("GPIO21, the last") << 21 << 40;
    // 0 is the answer for a GPIO without a header pin. It cannot be mistaken for a pin, as these
    // count from 1.
    QTest::newRow("GPIO28, not on the header") << 28 << 0;
}

void TestPiHeaderSchematic::headerPins()
{
    QFETCH(int, gpio);
    QFETCH(int, pin);
    QCOMPARE(piHeaderPin(gpio), pin);
}

void TestPiHeaderSchematic::signalNets_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("fourBit");
    QTest::addColumn<int>("lcdPin");
    QTest::addColumn<int>("headerPin"); // 0: joined to no header pin

    // The texts name only the lines that differ from the common wiring: with "e=28" the others
    // stay where they were, as lines() below shows.
    QTest::newRow("4-bit: RS") << "" << true << 4 << 22;
    QTest::newRow("4-bit: E") << "" << true << 6 << 18;
    QTest::newRow("4-bit: DB4, a lower-row pin") << "" << true << 11 << 16;
    QTest::newRow("4-bit: DB5, an upper-row pin") << "" << true << 12 << 11;
    QTest::newRow("4-bit: DB6, beside DB5's pin") << "" << true << 13 << 12;
    QTest::newRow("4-bit: DB7") << "" << true << 14 << 15;
    // The 0 in this row and the next covers two cases. DB0 is not connected, while R/W does have a
    // net, but one that ends on a ground symbol and reaches no header pin.
    QTest::newRow("4-bit: DB0 open") << "" << true << 7 << 0;
    QTest::newRow("4-bit: R/W grounded") << "" << true << 5 << 0;
    // These GPIO numbers lead to the header pins in the rows below: 5 to pin 29 for DB0, 19 to pin
    // 35 for DB3, and 4 to pin 7 for R/W.
    const QString eight = QStringLiteral("d0=5,d1=6,d2=13,d3=19,rw=4");
    QTest::newRow("8-bit: DB0") << eight << false << 7 << 29;
    QTest::newRow("8-bit: DB3") << eight << false << 10 << 35;
    QTest::newRow("8-bit: R/W on a line") << eight << false << 5 << 7;
    // GPIO28 has no pin on the header, so Enable on LCD pin 6 must not be joined to any header
    // pin.
    QTest::newRow("a line off the header is not drawn") << "e=28" << true << 6 << 0;
}

void TestPiHeaderSchematic::signalNets()
{
    QFETCH(QString, lines);
    QFETCH(bool, fourBit);
    QFETCH(int, lcdPin);
    QFETCH(int, headerPin);

    const ConnectionSchematic s = piHeaderSchematic(linesOf(qPrintable(lines)), fourBit);
    QCOMPARE(s.portPins.size(), 40);
    SchematicNets::Nets nets(s.wires);
    const qsizetype net = nets.netOf(s.lcdPins[lcdPin - 1]);
    // Header pin 22 becomes the list {21}, and 0 becomes an empty list.
    const QList<qsizetype> expected =
        headerPin ? QList<qsizetype>{headerPin - 1} : QList<qsizetype>{};
    // An LCD pin without a net counts as joined to nothing. That passes for a row with 0 and fails
    // for one that names a header pin.
    QCOMPARE(net >= 0 ? SchematicNets::onNet(nets, net, s.portPins) : QList<qsizetype>{}, expected);
    if (net >= 0)
        QCOMPARE(SchematicNets::onNet(nets, net, s.lcdPins), QList<qsizetype>{lcdPin - 1});
}

void TestPiHeaderSchematic::supplyFromTheHeader()
{
    const ConnectionSchematic s = piHeaderSchematic(GpioLines(), true);
    SchematicNets::Nets nets(s.wires);
    // 5 V: header pin 2, the module's VDD and one end of the potentiometer.
    const qsizetype plus = nets.netOf(s.portPins[1]);
    QVERIFY(plus >= 0);
    // Index 1 stands for LCD pin 2 here and for header pin 2 in the next comparison. The header's
    // pin 4 carries 5 V as well, but it must stay off this net.
    QCOMPARE(SchematicNets::onNet(nets, plus, s.lcdPins), QList<qsizetype>{1});
    QCOMPARE(SchematicNets::onNet(nets, plus, s.portPins), QList<qsizetype>{1});
    // The 5 V side is resistorEnds[1] in this drawing. In the one from connectionSchematic() the
    // supply's plus is at resistorEnds[0].
    QCOMPARE(nets.netOf(s.resistorEnds[1]), plus);
    // The wiper on the module's contrast pin.
    QCOMPARE(nets.netOf(s.lcdPins[2]), nets.netOf(s.wiperTip + QPointF(0, -7)));
    // Ground: header pin 6, the potentiometer's other end, the module's GND
    // and R/W, each ending on a ground symbol.
    for (const QPointF from : {s.portPins[5], s.resistorEnds[0], s.lcdPins[0], s.lcdPins[4]}) {
        // The four points may be on separate nets, so each is looked up by itself and needs a
        // ground symbol on its own net.
        const qsizetype net = nets.netOf(from);
        QVERIFY(net >= 0);
        bool grounded = false;
        for (const QPointF &ground : s.grounds)
            grounded = grounded || nets.netOf(ground) == net;
        QVERIFY(grounded);
        // Without this, a ground symbol placed on the 5 V net would pass as a good ground and hide
        // the short.
        QVERIFY(net != plus);
    }
}

void TestPiHeaderSchematic::staysInsideThePicture_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("fourBit");
    QTest::newRow("4-bit, the common wiring") << "" << true;
    // R/W on GPIO21 goes to pin 40, the last one on the header, which takes its line to the far
    // end of the connector.
    QTest::newRow("8-bit with R/W, the header's far end") << "d0=5,d1=6,d2=13,d3=19,rw=21" << false;
}

void TestPiHeaderSchematic::staysInsideThePicture()
{
    QFETCH(QString, lines);
    QFETCH(bool, fourBit);

    const ConnectionSchematic s = piHeaderSchematic(linesOf(qPrintable(lines)), fourBit);
    const QRectF picture(QPointF(0, 0), ConnectionSchematic::DesignSize);
    QRectF drawn = s.lcd | s.portShell.boundingRect();
    // The strokes are included for the extent, though the net tests above leave them out.
    for (const QPolygonF &wire : s.wires + s.strokes)
        drawn |= wire.boundingRect();
    QVERIFY(picture.contains(drawn));

    // Each caption's anchor inside too; a PNG of the window shows the rest
    // (TAVELO_SCHEMATIC_PNG, below).
    for (const SchematicText &text : s.texts)
        QVERIFY2(picture.contains(text.at), qPrintable(text.text));
}

void TestPiHeaderSchematic::lines()
{
    // Moving Enable to GPIO28 brings out the wording for a line without a header pin, while the
    // other signals show the common wiring. The lines are compared whole, so the dashes that line
    // up the right-hand column are fixed too.
    QCOMPARE(piHeaderLines(linesOf("e=28"), true),
             (QStringList{
                 "Raspberry Pi header pin (4-bit)                 LCD display pin",
                 "DB4   GPIO23 pin 16 --------------------------- pin 11",
                 "DB5   GPIO17 pin 11 --------------------------- pin 12",
                 "DB6   GPIO18 pin 12 --------------------------- pin 13",
                 "DB7   GPIO22 pin 15 --------------------------- pin 14",
                 "E   GPIO28 (not on the header) ---------------- pin 6",
                 "RS   GPIO25 pin 22 ---------------------------- pin 4",
                 "VDD +5V   5V pin 2 ---------------------------- pin 2",
                 "GND 0V   GND pin 6 ---------------------------- pin 1",
                 "Read/Write (CONNECTED TO gnd) ----------------- pin 5",
                 "R=from 0 to 10K Ohms LCD CONTRAST ------------- pin 3",
                 "DB0-DB3 not connected ------------------------- pins 7-10",
                 "(the module's inputs take 3.3 V as high; with R/W low it never drives the "
                 "Pi's pins)",
             }));
}

void TestPiHeaderSchematic::windowDrawsTheHeaderForGpio()
{
    ConnectionWindow window;
    ModuleWiring wiring;
    // Four-bit wiring gives the parallel port page at first, because no GPIO lines have been
    // handed over yet.
    wiring.kind = ModuleWiring::Kind::FourBit;
    window.showWiring(wiring);
    auto *list = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(list);
    QVERIFY(list->toPlainText().startsWith(QStringLiteral("Parallel port pin (4-bit)")));
    // The GPIO lines turn the same memo to the header page, and the wiring set before them still
    // decides that it is the 4-bit one.
    window.showGpioLines(GpioLines());
    QVERIFY(list->toPlainText().startsWith(QStringLiteral("Raspberry Pi header pin (4-bit)")));
    // A look at both pages: TAVELO_SCHEMATIC_PNG=name saves name-4bit.png and name-8bit.png.
    const QString png = qEnvironmentVariable("TAVELO_SCHEMATIC_PNG");
    // An unset variable reads as an empty string, so an ordinary run neither shows the window nor
    // writes a picture.
    if (!png.isEmpty()) {
        window.show();
        window.grab().save(png + QStringLiteral("-4bit.png"));
    }
    wiring.kind = ModuleWiring::Kind::EightBit;
    // Here the lines come first and the wiring after them, the reverse of the order above, so the
    // page has to follow whichever of the two changes last.
    window.showGpioLines(linesOf("d0=5,d1=6,d2=13,d3=19"));
    window.showWiring(wiring);
    // The three spaces at the end tell this heading from the 4-bit one, which goes on with
    // "(4-bit)" after a single space.
    QVERIFY(list->toPlainText().startsWith(QStringLiteral("Raspberry Pi header pin   ")));

    if (!png.isEmpty())
        window.grab().save(png + QStringLiteral("-8bit.png"));
}

QTEST_MAIN(TestPiHeaderSchematic)
#include "tst_piheaderschematic.moc"
