#include "sim/LcdBoard.h"

#include <QTest>

namespace {

// Runs port writes given as "D41 C04 C00" (data register 0x41, control
// register 0x04, then 0x00; "S" for the status register), 2 ms apart, and
// returns what the controller latched as "D41" or "I38", space separated.
QString latchesOf(const QString &writes)
{
    LcdBoard board;
    QStringList latched;
    board.controller().setLatchObserver([&latched](const Hd44780::Latch &latch) {
        latched << QStringLiteral("%1%2")
                       .arg(latch.isData ? 'D' : 'I')
                       .arg(latch.value, 2, 16, QLatin1Char('0'))
                       .toUpper();
    });
    std::uint8_t data = 0;
    std::uint8_t control = 0;
    std::uint64_t timeUs = 0;
    for (const QString &token : writes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto value = static_cast<std::uint8_t>(token.mid(1).toUInt(nullptr, 16));
        PortDevice::Register reg = PortDevice::Status;
        if (token.startsWith(QLatin1Char('D'))) {
            reg = PortDevice::Data;
            data = value;
        } else if (token.startsWith(QLatin1Char('C'))) {
            reg = PortDevice::Control;
            control = value;
        }
        board.portWritten(reg, data, control, timeUs);
        timeUs += 2000;
    }
    return latched.join(QLatin1Char(' '));
}

} // namespace

class TestLcdBoard : public QObject {
    Q_OBJECT

private slots:
    void latches_data();
    void latches();
    void latchTimeIsTheFallingEdge();
    void cyclesReachTheDisplay();
    void nibbleCyclesReachTheDisplay();
};

void TestLcdBoard::latches_data()
{
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("instruction cycle 0C, 08") << "D38 C0C C08"
                                              << "I38";
    QTest::newRow("data cycle 04, 00") << "D41 C04 C00"
                                       << "D41";
    QTest::newRow("E left high latches nothing") << "D41 C04"
                                                 << "";
    QTest::newRow("E high again latches nothing") << "D41 C04 C0C"
                                                  << "";
    QTest::newRow("byte held at the falling edge") << "D41 C04 D42 C00"
                                                   << "D42";
    QTest::newRow("data after the edge is not taken") << "D41 C04 C00 D42"
                                                      << "D41";
    QTest::newRow("RS at the falling edge: data") << "D41 C0C C00"
                                                  << "D41";
    QTest::newRow("RS at the falling edge: instruction") << "D01 C04 C08"
                                                         << "I01";
    QTest::newRow("E low repeated latches once") << "D01 C0C C08 C08 C00"
                                                 << "I01";
    QTest::newRow("two strobes latch twice") << "D41 C04 C00 C04 C00"
                                             << "D41 D41";
    QTest::newRow("other control bits ignored") << "D41 C37 C33"
                                                << "D41";
    QTest::newRow("status write changes nothing") << "D41 C04 S00 C00"
                                                  << "D41";
    QTest::newRow("no edge from data writes") << "C00 D41 D42"
                                              << "";
}

void TestLcdBoard::latches()
{
    QFETCH(QString, writes);
    QFETCH(QString, expected);
    QCOMPARE(latchesOf(writes), expected);
}

void TestLcdBoard::latchTimeIsTheFallingEdge()
{
    LcdBoard board;
    std::uint64_t latchedAt = 0;
    board.controller().setLatchObserver(
        [&latchedAt](const Hd44780::Latch &latch) { latchedAt = latch.timeUs; });
    board.portWritten(PortDevice::Data, 0x41, 0x00, 100);
    board.portWritten(PortDevice::Control, 0x41, 0x04, 150);
    QVERIFY(board.enableHigh());
    board.portWritten(PortDevice::Control, 0x41, 0x00, 175);
    QVERIFY(!board.enableHigh());
    QCOMPARE(latchedAt, 175u);
}

void TestLcdBoard::cyclesReachTheDisplay()
{
    // The initialisation bytes and a character, as the link sends them.
    LcdBoard board;
    std::uint64_t t = 0;
    auto cycle = [&](std::uint8_t byte, std::uint8_t high, std::uint8_t low) {
        board.portWritten(PortDevice::Data, byte, low, t += 2000);
        board.portWritten(PortDevice::Control, byte, high, t += 2000);
        board.portWritten(PortDevice::Control, byte, low, t += 2000);
    };
    for (std::uint8_t byte : {0x30, 0x30, 0x30, 0x38, 0x08, 0x01, 0x06, 0x0C})
        cycle(byte, 0x0C, 0x08);
    cycle(0x41, 0x04, 0x00);
    const Hd44780 &c = board.controller();
    QVERIFY(c.displayOn());
    QVERIFY(c.twoLines());
    QCOMPARE(c.ddramAt(0), std::uint8_t{0x41});
    QCOMPARE(c.addressCounter(), std::uint8_t{1});
    QCOMPARE(c.lostCount(), 0u);
}

void TestLcdBoard::nibbleCyclesReachTheDisplay()
{
    // A module wired for 4 bits: the program drives D7-D4 only and D3-D0 hold
    // whatever they held (here 0xA). The three 0x3 writes and the 0x2 are
    // taken whole, so 0x2A switches to 4 bits with two lines; from then on
    // only D7-D4 count, and the full function set makes it one line.
    LcdBoard board;
    std::uint64_t t = 0;
    auto cycle = [&](std::uint8_t nibble, std::uint8_t high, std::uint8_t low) {
        const auto data = static_cast<std::uint8_t>(nibble << 4 | 0x0A);
        board.portWritten(PortDevice::Data, data, low, t += 5000);
        board.portWritten(PortDevice::Control, data, high, t += 1);
        board.portWritten(PortDevice::Control, data, low, t += 1);
    };
    for (std::uint8_t nibble : {0x3, 0x3, 0x3, 0x2})
        cycle(nibble, 0x0C, 0x08);
    const Hd44780 &c = board.controller();
    QVERIFY(c.fourBitInterface());
    QVERIFY(c.twoLines());
    for (std::uint8_t nibble : {0x2, 0x0, 0x0, 0xC, 0x0, 0x1, 0x0, 0x6})
        cycle(nibble, 0x0C, 0x08);
    cycle(0x4, 0x04, 0x00);
    cycle(0x1, 0x04, 0x00);
    QVERIFY(c.fourBitInterface());
    QVERIFY(!c.nibblePending());
    QVERIFY(!c.twoLines());
    QVERIFY(c.displayOn());
    QCOMPARE(c.ddramAt(0), std::uint8_t{0x41});
    QCOMPARE(c.addressCounter(), std::uint8_t{1});
    QCOMPARE(c.lostCount(), 0u);
}

QTEST_GUILESS_MAIN(TestLcdBoard)
#include "tst_lcdboard.moc"
