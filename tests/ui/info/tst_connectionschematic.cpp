/*
 * Treats the drawing returned by connectionSchematic() as a circuit and checks which points its
 * lines join. SchematicNets::Nets is built from the wires, netOf() names the net at a point, and
 * onNet() picks the pins of a list that lie on that net. initTestCase() fills m_s before the other
 * tests run, and they read it without changing it. Pin numbers count from 1 and the lists from 0,
 * so an index is the pin number less one. Two further pairs of functions check
 * SchematicView::placement() and connectionLines(), which need no drawing.
 */
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/SchematicView.h"

#include "SchematicNets.h"

#include <QTest>

// The connection drawing read back as a circuit: which pins its lines join,
// and the same wiring as the text box lists it.
class TestConnectionSchematic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signalNets_data();
    void signalNets();
    void groundAndSupply();
    void staysInsideThePicture();
    void scalesKeepingItsShape_data();
    void scalesKeepingItsShape();
    void lines_data();
    void lines();

private:
    ConnectionSchematic m_s;
};

void TestConnectionSchematic::initTestCase()
{
    // Qt Test runs this before the first test function and skips the rest if it fails, so the
    // tests below can index by pin number without checking the sizes again.
    m_s = connectionSchematic();
    QCOMPARE(m_s.lcdPins.size(), 14);
    QCOMPARE(m_s.portPins.size(), 25);
}

void TestConnectionSchematic::signalNets_data()
{
    // The rows must fill the columns lcdPin and drivingPin, which signalNets() fetches by name. 16
    // and 17 are the port pins that the text list gives for Enable and RS.
    SchematicNets::addSignalRows(16, 17);
}

void TestConnectionSchematic::signalNets()
{
    QFETCH(int, lcdPin);
    QFETCH(int, drivingPin);

    SchematicNets::Nets nets(m_s.wires);
    // For DB0, LCD pin 7 is read at lcdPins[6], and its port pin 2 must come back from onNet() as
    // index 1.
    const qsizetype net = nets.netOf(m_s.lcdPins[lcdPin - 1]);
    QVERIFY(net >= 0);
    // The one port pin and the one LCD pin, nothing else.
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.portPins), QList<qsizetype>{drivingPin - 1});
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.lcdPins), QList<qsizetype>{lcdPin - 1});
    // The supply's terminals are in neither pin list, so a signal shorted to one of them would
    // pass the two comparisons above.
    QCOMPARE(nets.netOf(m_s.powerGround) == net, false);
    QCOMPARE(nets.netOf(m_s.powerPlus) == net, false);
}

void TestConnectionSchematic::groundAndSupply()
{
    SchematicNets::Nets nets(m_s.wires);
    const qsizetype ground = nets.netOf(m_s.powerGround);
    const qsizetype plus = nets.netOf(m_s.powerPlus);
    // The two nets must differ, otherwise a drawing with its supply shorted would satisfy the
    // comparisons with plus and ground below.
    QVERIFY(ground >= 0 && plus >= 0 && ground != plus);

    // The port's ground pins, 18 to 25, are joined to the supply's ground, and
    // no other.
    QCOMPARE(SchematicNets::onNet(nets, ground, m_s.portPins),
             (QList<qsizetype>{17, 18, 19, 20, 21, 22, 23, 24}));

    // LCD ground and R/W each end on a ground symbol.
    for (int pin : {1, 5}) {
        // The pin may have a net of its own, apart from the supply's ground line, as long as one
        // of the ground symbols lies on it.
        const qsizetype net = nets.netOf(m_s.lcdPins[pin - 1]);
        QVERIFY2(net >= 0, qPrintable(QString::number(pin)));
        bool grounded = false;
        for (const QPointF &symbol : m_s.grounds)
            grounded = grounded || nets.netOf(symbol) == net;
        QVERIFY2(grounded, qPrintable(QString::number(pin)));
    }

    // The potentiometer lies across the supply with its wiper on pin 3;
    // pin 2 takes +5 V.
    QCOMPARE(nets.netOf(m_s.resistorEnds[0]), plus);
    QCOMPARE(nets.netOf(m_s.resistorEnds[1]), ground);
    QCOMPARE(nets.netOf(m_s.lcdPins[1]), plus);
    const qsizetype contrast = nets.netOf(m_s.lcdPins[2]);
    QVERIFY(contrast >= 0 && contrast != plus && contrast != ground);
    // The contrast line ends on the wiper's arrow, whose tip touches the track.
    bool wiperWired = false;
    // The first point is repeated at the end to close the arrow's outline, so that the edge from
    // the last point back to the first counts as well.
    const QPolygonF outline = m_s.wiper + QPolygonF{m_s.wiper.first()};
    for (const QPolygonF &wire : m_s.wires) {
        // Only the ends of a wire are tried, because a line that merely crosses the arrow does not
        // end on it. The same end must lie on the outline and belong to the contrast net.
        for (QPointF end : {wire.first(), wire.last()})
            wiperWired =
                wiperWired || (SchematicNets::onWire(end, outline) && nets.netOf(end) == contrast);
    }
    QVERIFY(wiperWired);
    // The tip may lie outside the track's box by at most 1 unit across and 1.5 units up or down.
    QVERIFY(m_s.resistor.boundingRect().adjusted(-1, -1.5, 1, 1.5).contains(m_s.wiperTip));
}

void TestConnectionSchematic::staysInsideThePicture()
{
    const QRectF picture(QPointF(0, 0), ConnectionSchematic::DesignSize);
    QRectF drawn = m_s.lcd | m_s.portShell.boundingRect() | m_s.power | m_s.resistor.boundingRect();
    // Uniting the rectangles gives the smallest one that holds them, so a single contains() at the
    // end tests the full extent.
    for (const QPolygonF &wire : m_s.wires)
        drawn |= wire.boundingRect();
    for (const QPointF &pin : m_s.portPins)
        drawn |= QRectF(pin, QSizeF()).adjusted(-3, -3, 3, 3);
    QVERIFY2(picture.contains(drawn), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(drawn.x())
                                                     .arg(drawn.y())
                                                     .arg(drawn.width())
                                                     .arg(drawn.height())));
}

void TestConnectionSchematic::scalesKeepingItsShape_data()
{
    QTest::addColumn<QSizeF>("widget");
    QTest::addColumn<QRectF>("placed");

    // The picture keeps its shape by taking the smaller of the two ratios as its scale, and the
    // space left over is halved. A widget 589 wide and 317 high gives scale 1 and 100 to spare
    // across, hence x = 50.
    QTest::newRow("design size") << QSizeF(489, 317) << QRectF(0, 0, 489, 317);
    QTest::newRow("twice") << QSizeF(978, 634) << QRectF(0, 0, 978, 634);
    QTest::newRow("wider: centred across") << QSizeF(589, 317) << QRectF(50, 0, 489, 317);
    QTest::newRow("taller: centred down") << QSizeF(489.0, 417) << QRectF(0, 50, 489, 317);
}

void TestConnectionSchematic::scalesKeepingItsShape()
{
    QFETCH(QSizeF, widget);
    QFETCH(QRectF, placed);

    QCOMPARE(SchematicView::placement(widget), placed);
}

void TestConnectionSchematic::lines_data()
{
    // A row fixes the two ends of one line and leaves the run of dashes between them free in
    // length.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");

    QTest::newRow("heading") << 0
                             << "Parallel port pin                               LCD display pin"
                             << "LCD display pin";
    // The data lines follow the heading, with DB0 at index 1 and DB7 at index 8, so ground comes
    // at index 9.
    QTest::newRow("DB0") << 1 << "DB0   pin 2 -"
                         << "- pin 7";
    QTest::newRow("DB7") << 8 << "DB7   pin 9 -"
                         << "- pin 14";
    QTest::newRow("ground") << 9 << "GND 0V   pins 18-25 -"
                            << "- pin 1";
    QTest::newRow("read/write") << 10 << "Read/Write (CONNECTED TO gnd) -"
                                << "- pin 5";
    QTest::newRow("supply") << 11 << "VDD +5V"
                            << "- pin 2";
    QTest::newRow("enable") << 12 << "Enable   pin 16 -"
                            << "- pin 6";
    QTest::newRow("RS") << 13 << "RS   pin 17 -"
                        << "- pin 4";
    QTest::newRow("contrast") << 14 << "R=from 0 to 10K Ohms LCD CONTRAST -"
                              << "- pin 3";
}

void TestConnectionSchematic::lines()
{
    QFETCH(int, line);
    QFETCH(QString, starts);
    QFETCH(QString, ends);

    const QStringList lines = connectionLines();
    // The size is checked before the indexing, since the contrast row reads lines[14].
    QCOMPARE(lines.size(), 15);
    QVERIFY2(lines[line].startsWith(starts), qPrintable(lines[line]));
    QVERIFY2(lines[line].endsWith(ends), qPrintable(lines[line]));
}

// The class is declared in a .cpp file, so moc's output has to be included after it, or the
// meta-object would be missing when the program is linked.
QTEST_MAIN(TestConnectionSchematic)
#include "tst_connectionschematic.moc"
