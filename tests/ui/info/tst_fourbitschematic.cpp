/*
 * Checks the drawing from fourBitSchematic() as a circuit, in the same ConnectionSchematic form
 * that the 8-bit drawing uses. initTestCase() stores it in m_s, and the tests that look at
 * connections build their nets from its wires. The signal test also builds the 8-bit drawing, so
 * that the two cannot drift apart on the pins they share. The last pair of functions checks the
 * text of fourBitLines() by line number.
 */
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/FourBitSchematic.h"

#include "SchematicNets.h"

#include <QTest>

// The 4-bit drawing read back as a circuit: DB4-DB7 on the port's D4-D7,
// E and RS where the 8-bit drawing has them, DB0-DB3 joined to nothing.
class TestFourBitSchematic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signalNets_data();
    void signalNets();
    void lowDataPinsOpen_data();
    void lowDataPinsOpen();
    void groundAsOnEightLines();
    void staysInsideThePicture();
    void lines_data();
    void lines();

private:
    ConnectionSchematic m_s;
};

void TestFourBitSchematic::initTestCase()
{
    m_s = fourBitSchematic();
    QCOMPARE(m_s.lcdPins.size(), 14);
    QCOMPARE(m_s.portPins.size(), 25);
}

void TestFourBitSchematic::signalNets_data()
{
    // Rows for DB0 to DB3 have no place here, because lowDataPinsOpen() requires those LCD pins to
    // reach no port pin.
    SchematicNets::addSignalRows(16, 17, 4);
}

void TestFourBitSchematic::signalNets()
{
    QFETCH(int, lcdPin);
    QFETCH(int, drivingPin);

    SchematicNets::Nets nets(m_s.wires);
    const qsizetype net = nets.netOf(m_s.lcdPins[lcdPin - 1]);
    QVERIFY(net >= 0);
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.portPins), QList<qsizetype>{drivingPin - 1});
    QCOMPARE(SchematicNets::onNet(nets, net, m_s.lcdPins), QList<qsizetype>{lcdPin - 1});

    // The same port pin as on eight lines.
    const ConnectionSchematic eight = connectionSchematic();
    // Looking up the same LCD pin in the other drawing ties the two together. For DB4, LCD pin 11
    // must lead to port pin 6, index 5, in both.
    SchematicNets::Nets eightNets(eight.wires);
    QCOMPARE(
        SchematicNets::onNet(eightNets, eightNets.netOf(eight.lcdPins[lcdPin - 1]), eight.portPins),
        QList<qsizetype>{drivingPin - 1});
}

void TestFourBitSchematic::lowDataPinsOpen_data()
{
    QTest::addColumn<int>("bit");

    for (int bit = 0; bit < 4; ++bit)
        QTest::addRow("DB%d", bit) << bit;
}

void TestFourBitSchematic::lowDataPinsOpen()
{
    // DB0 is LCD pin 7 and D0 is port pin 2. Bit 3 therefore means LCD pin 10 at index 9 and port
    // pin 5 at index 4.
    QFETCH(int, bit);

    SchematicNets::Nets nets(m_s.wires);
    // The module's pin may carry its no-connection mark, nothing more.
    const qsizetype net = nets.netOf(m_s.lcdPins[7 + bit - 1]);
    // A negative net means that no line touches the pin, which passes as well, so onNet() is asked
    // only about a net that exists.
    if (net >= 0) {
        QCOMPARE(SchematicNets::onNet(nets, net, m_s.portPins), QList<qsizetype>{});
        QCOMPARE(SchematicNets::onNet(nets, net, m_s.lcdPins), QList<qsizetype>{7 + bit - 1});
    }
    // The port's D0-D3 (pins 2 to 5) are joined to nothing.
    QCOMPARE(nets.netOf(m_s.portPins[2 + bit - 1]), -1);
}

void TestFourBitSchematic::groundAsOnEightLines()
{
    SchematicNets::Nets nets(m_s.wires);
    const qsizetype ground = nets.netOf(m_s.powerGround);
    QVERIFY(ground >= 0);
    // The list is exact: port pins 18 to 25 are indexes 17 to 24, and a signal pin that strayed
    // onto the ground net would make it fail.
    QCOMPARE(SchematicNets::onNet(nets, ground, m_s.portPins),
             (QList<qsizetype>{17, 18, 19, 20, 21, 22, 23, 24}));
    // R/W still goes to ground at the module.
    const qsizetype readWrite = nets.netOf(m_s.lcdPins[4]);
    bool grounded = false;
    // The or keeps a match found earlier while the loop goes on through the remaining symbols.
    for (const QPointF &symbol : m_s.grounds)
        grounded = grounded || nets.netOf(symbol) == readWrite;
    QVERIFY(grounded);
}

void TestFourBitSchematic::staysInsideThePicture()
{
    const QRectF picture(QPointF(0, 0), ConnectionSchematic::DesignSize);
    QRectF drawn = m_s.lcd | m_s.portShell.boundingRect() | m_s.power;
    // The lines in strokes count towards the extent too, although the net tests look at wires
    // alone.
    for (const QPolygonF &wire : m_s.wires + m_s.strokes)
        drawn |= wire.boundingRect();
    QVERIFY(picture.contains(drawn));
}

void TestFourBitSchematic::lines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");

    QTest::newRow("heading") << 0 << "Parallel port pin (4-bit)"
                             << "LCD display pin";
    // With four data lines instead of eight, DB4 moves up to index 1 and DB7 to index 4.
    QTest::newRow("DB4") << 1 << "DB4   pin 6 -"
                         << "- pin 11";
    QTest::newRow("DB7") << 4 << "DB7   pin 9 -"
                         << "- pin 14";
    // Enable and RS stand four lines earlier than in the 8-bit list, at 8 and 9 instead of 12 and
    // 13, because four data lines are gone.
    QTest::newRow("enable") << 8 << "Enable   pin 16 -"
                            << "- pin 6";
    QTest::newRow("RS") << 9 << "RS   pin 17 -"
                        << "- pin 4";
    QTest::newRow("DB0-DB3 open") << 11 << "DB0-DB3 not connected -"
                                  << "- pins 7-10";
    // The end compared here is a single closing bracket, so the wording between the two ends is
    // left free.
    QTest::newRow("pull-ups") << 12 << "(the module's own pull-ups hold DB0-DB3"
                              << ")";
}

void TestFourBitSchematic::lines()
{
    QFETCH(int, line);
    QFETCH(QString, starts);
    QFETCH(QString, ends);

    const QStringList lines = fourBitLines();
    // The pull-ups row reads lines[12], so there must be 13 lines before any is indexed.
    QCOMPARE(lines.size(), 13);
    QVERIFY2(lines[line].startsWith(starts), qPrintable(lines[line]));
    QVERIFY2(lines[line].endsWith(ends), qPrintable(lines[line]));
}

QTEST_MAIN(TestFourBitSchematic)
#include "tst_fourbitschematic.moc"
