/*
 * Feeds scripted port writes to a LatchWatcher and checks which bytes it reports as latched, and
 * whether each counts as instruction or data. Each table row gives a string of writes and the
 * expected latches; the test passes the writes on one by one and collects what comes back. In the
 * control values 04 is E and 08 set means RS low, so 0C followed by 08 latches an instruction, and
 * 04 followed by 00 a data byte.
 */
#include "trace/LatchWatcher.h"

#include <QTest>

class TestLatchWatcher : public QObject {
    Q_OBJECT

private slots:
    void latches_data();
    void latches();
};

void TestLatchWatcher::latches_data()
{
    // Writes as "address=value"; latches as "I 38" (instruction) or "D 41".
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QString>("latched");
    QTest::newRow("E high with RS low, then E falls: instruction") << "378=38 37A=0C 37A=08"
                                                                   << "I 38";
    QTest::newRow("E high with RS high, then E falls: data") << "378=41 37A=04 37A=00"
                                                             << "D 41";
    QTest::newRow("E left high latches nothing") << "378=41 37A=04 37A=04 37A=0C"
                                                 << "";
    QTest::newRow("RS is taken at the falling edge") << "378=41 37A=04 37A=08"
                                                     << "I 41";
    QTest::newRow("the byte is the one held at the edge") << "378=41 37A=04 378=42 37A=00"
                                                          << "D 42";
    // Port 278 latches 00 because its data register was never written; 41 went to 378, whose E
    // rises but never falls here.
    QTest::newRow("each port has its own lines")
        << "378=41 27A=04 37A=04 27A=00 3BE=04 3BC=07 3BE=00"
        << "D 00 D 07";
    QTest::newRow("E falling on another port's register is not ours")
        << "378=41 37A=04 27A=00 37A=00"
        << "D 41";
    QTest::newRow("status writes and foreign addresses are ignored")
        << "378=41 37A=04 379=00 300=00 37A=00"
        << "D 41";
    QTest::newRow("two cycles") << "378=01 37A=0C 37A=08 378=48 37A=04 37A=00"
                                << "I 01 D 48";
}

void TestLatchWatcher::latches()
{
    QFETCH(QString, writes);
    QFETCH(QString, latched);
    // The watcher remembers bytes and E levels between writes, so each row starts with a new one.
    LatchWatcher watcher;
    QStringList seen;
    for (const QString &write : writes.split(QLatin1Char(' '))) {
        const QStringList parts = write.split(QLatin1Char('='));
        const auto latch = watcher.written(std::uint16_t(parts[0].toUInt(nullptr, 16)),
                                           std::uint8_t(parts[1].toUInt(nullptr, 16)));
        if (latch)
            seen << QStringLiteral("%1 %2")
                        .arg(latch->isData ? QLatin1Char('D') : QLatin1Char('I'))
                        .arg(latch->value, 2, 16, QLatin1Char('0'))
                        .toUpper();
    }
    // Comparing the joined list also catches a latch too many or in the wrong order.
    QCOMPARE(seen.join(QLatin1Char(' ')), latched);
}

QTEST_GUILESS_MAIN(TestLatchWatcher)
#include "tst_latchwatcher.moc"
