/*
 * Checks the serial bridge's drawing and its text list. The drawing is made once, in
 * initTestCase(), and the other tests read that shared copy; those that ask about connections
 * build their own Nets from its wires. Board pins reach the drawing's point list through
 * headerIndex(), as the header starts at pin 2.
 */
#include "ui/info/BridgeSchematic.h"

#include "SchematicNets.h"

#include <QTest>

// The serial bridge's drawing read back as a circuit: the board's pins 2 to
// 11 each joined to their LCD pin alone, its GND to the supply's ground.
class TestBridgeSchematic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signalNets_data();
    void signalNets();
    void groundAndSupply();
    void staysInsideThePicture();
    void lines();

private:
    ConnectionSchematic m_s;
};

namespace {

// The board's header as drawn: pins 2 to 12, then GND.
constexpr int HeaderPins = 12;
int headerIndex(int boardPin)
{
    // Pin 2 is at index 0 and pin 11 at index 9; GND, which has no number, follows pin 12 at index
    // 11.
    return boardPin - 2;
}
constexpr int GroundIndex = 11;

} // namespace

void TestBridgeSchematic::initTestCase()
{
    m_s = bridgeSchematic();
    // A wrong size here fails initTestCase(), and Qt Test then skips the other tests, so their
    // fixed subscripts stay in range.
    QCOMPARE(m_s.lcdPins.size(), 14);
    QCOMPARE(m_s.portPins.size(), HeaderPins);
}

void TestBridgeSchematic::signalNets_data()
{
    // Enable is driven by pin 10 and RS by pin 11; the eight data rows come from the helper's
    // default.
    SchematicNets::addSignalRows(10, 11);
}

void TestBridgeSchematic::signalNets()
{
    QFETCH(int, lcdPin);
    QFETCH(int, drivingPin);

    SchematicNets::Nets nets(m_s.wires);
    const qsizetype net = nets.netOf(m_s.lcdPins[lcdPin - 1]);
    QVERIFY(net >= 0);
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.portPins),
             QList<qsizetype>{headerIndex(drivingPin)});
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.lcdPins), QList<qsizetype>{lcdPin - 1});
}

void TestBridgeSchematic::groundAndSupply()
{
    SchematicNets::Nets nets(m_s.wires);
    const qsizetype ground = nets.netOf(m_s.powerGround);
    const qsizetype plus = nets.netOf(m_s.powerPlus);
    // The two rails must be distinct nets, or the comparisons below would pass on a short circuit.
    QVERIFY(ground >= 0 && plus >= 0 && ground != plus);
    QCOMPARE(SchematicNets::onNet(nets, ground, m_s.portPins), QList<qsizetype>{GroundIndex});
    QCOMPARE(nets.netOf(m_s.lcdPins[1]), plus);
    QCOMPARE(nets.netOf(m_s.resistorEnds[0]), plus);
    // The resistor lies across the supply, one end on each rail.
    QCOMPARE(nets.netOf(m_s.resistorEnds[1]), ground);
    // No caption of the parallel port is left over.
    for (const SchematicText &text : m_s.texts)
        QVERIFY2(!text.text.contains(QLatin1String("PARALLEL")), qPrintable(text.text));
}

void TestBridgeSchematic::staysInsideThePicture()
{
    const QRectF picture(QPointF(0, 0), ConnectionSchematic::DesignSize);
    QRectF drawn = m_s.lcd | m_s.portShell.boundingRect() | m_s.power;
    for (const QPolygonF &wire : m_s.wires)
        drawn |= wire.boundingRect();
    QVERIFY(picture.contains(drawn));
}

void TestBridgeSchematic::lines()
{
    const QStringList lines = bridgeLines();
    QCOMPARE(lines.size(), 15);
    // The first line is not compared, so DBn is at index 1 + n: DB7 at 8. The space after the pin
    // number keeps "pin 2" from matching "pin 20".
    QVERIFY(lines[1].startsWith(QStringLiteral("DB0   pin 2 ")));
    QVERIFY(lines[1].endsWith(QStringLiteral(" pin 7")));
    QVERIFY(lines[8].startsWith(QStringLiteral("DB7   pin 9 ")));
    QVERIFY(lines[12].startsWith(QStringLiteral("Enable   pin 10 ")));
    QVERIFY(lines[12].endsWith(QStringLiteral(" pin 6")));
    QVERIFY(lines[13].startsWith(QStringLiteral("RS   pin 11 ")));
    QVERIFY(lines[13].endsWith(QStringLiteral(" pin 4")));
}

QTEST_MAIN(TestBridgeSchematic)
#include "tst_bridgeschematic.moc"
