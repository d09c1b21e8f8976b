#include "BusScript.h"
#include "timeline/LatchDecoder.h"
#include "timeline/LatchText.h"
#include "timeline/RecordingReader.h"

#include <QTest>

namespace {

// "I 01 @100" per latch, with " lost 1.42 ms" for a byte the controller
// dropped and the failed checks as " !address set-up 0 ns".
QString summary(const LatchDecoder &decoder)
{
    QStringList parts;
    for (std::size_t i = 0; i < decoder.latches().size(); ++i) {
        const DecodedLatch &latch = decoder.latches()[i];
        QString part =
            QStringLiteral("%1 @%2").arg(LatchText::label(latch).left(4)).arg(latch.fallUs);
        if (!latch.executed)
            part += QStringLiteral(" lost ") + LatchText::duration(double(latch.busyNs));
        for (const Violation &violation : decoder.violations()) {
            if (violation.latch == decoder.firstNumber() + i &&
                violation.kind != TimingCheck::Execution)
                part += QStringLiteral(" !%1 %2").arg(
                    QString::fromLatin1(TimingCheck::name(violation.kind)),
                    LatchText::duration(double(violation.measuredNs)));
        }
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

LatchDecoder decode(const QString &script, int oscillatorKhz = 270)
{
    BusRecorder recorder;
    playBusScript(recorder, script);
    RecordingReader reader(recorder, 0x378, oscillatorKhz);
    reader.catchUp();
    return reader.decoder();
}

// The program's own cycles: control at rest is 08 (RS low, E low).
const QString Rest = QStringLiteral("0 37A=08 ");

} // namespace

class TestLatchDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void executionTimeBoundary_data();
    void executionTimeBoundary();
    void violationFigures();
    void labels_data();
    void labels();
    void halfLabels();
};

void TestLatchDecoder::decodes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("latches");
    QTest::newRow("instruction then data, well paced")
        << Rest + "100 378=38 37A=0C 110 37A=08 200 378=41 201 37A=00 202 37A=04 203 37A=00"
        << "I 38 @110 | D 41 @203";
    QTest::newRow("a byte while clear display still runs is lost")
        << Rest + "100 378=01 37A=0C 101 37A=08 200 378=02 37A=0C 201 37A=08"
        << "I 01 @101 | I 02 @201 lost 1.42 ms";
    QTest::newRow("a lost byte does not restart the busy time")
        << Rest + "0 378=01 37A=0C 1 37A=08 1000 37A=0C 1001 37A=08 1521 37A=0C 1522 37A=08"
        << "I 01 @1 | I 01 @1001 lost 520 µs | I 01 @1522";
    QTest::newRow("reads and other ports do not move the lines")
        << Rest + "10 378=48 37A=0C R37A=08 27A=08 379=00 R378=00 20 37A=08"
        << "I 48 @20";
    QTest::newRow("E left high latches nothing") << Rest + "10 378=48 37A=0C 20 37A=0C"
                                                 << "";
    QTest::newRow("writes in one microsecond are still a port write apart")
        << Rest + "10 378=30 37A=0C 37A=08 378=31 100 37A=0C 37A=08"
        << "I 30 @10 | I 31 @100";
    // A function set with DL clear, taken whole, makes the bus 4 bits wide:
    // each byte then comes as two halves on DB7 to DB4, high half first.
    const QString fourBits = Rest + "100 378=20 37A=0C 101 37A=08 ";
    QTest::newRow("4-bit: function set, then a character in two halves")
        << fourBits + "200 378=2F 37A=0C 201 37A=08 202 378=8F 37A=0C 203 37A=08 "
                      "299 37A=00 300 378=40 37A=04 301 37A=00 302 378=10 37A=04 303 37A=00"
        << "I 20 @101 | I 2_ @201 | I _8 @203 | D 4_ @301 | D _1 @303";
    QTest::newRow("4-bit: busy from the second half, which comes too soon")
        << fourBits + "200 378=00 37A=0C 201 37A=08 202 378=10 37A=0C 203 37A=08 "
                      "300 378=00 37A=0C 301 37A=08 1800 378=00 37A=0C 1801 37A=08 "
                      "1802 378=20 37A=0C 1803 37A=08"
        << "I 20 @101 | I 0_ @201 | I _1 @203 | I 0_ @301 lost 1.42 ms | I 0_ @1801 | "
           "I _2 @1803";
    QTest::newRow("4-bit: DL set again goes back to whole bytes")
        << fourBits + "200 378=30 37A=0C 201 37A=08 202 378=00 37A=0C 203 37A=08 "
                      "299 37A=00 300 378=41 37A=04 301 37A=00"
        << "I 20 @101 | I 3_ @201 | I _0 @203 | D 41 @301";
    QTest::newRow("RS changed with E rising has no set-up time")
        << "0 37A=00 10 378=30 37A=0C 20 37A=08"
        << "I 30 @20 !address set-up 0 ns";
    QTest::newRow("RS before the first control write is unknown, not changed")
        << "10 378=30 37A=0C 20 37A=08"
        << "I 30 @20";
    QTest::newRow("RS changed with E falling has no hold time")
        << Rest + "10 378=30 37A=0C 20 37A=00"
        << "D 30 @20 !address hold 0 ns";
    QTest::newRow("RS moved while E was high") << Rest + "10 378=30 37A=0C 15 37A=04 20 37A=00"
                                               << "D 30 @20 !address set-up 0 ns";
    QTest::newRow("a clock that went back restarts the busy time")
        << Rest + "5000 378=01 37A=0C 5001 37A=08 10 37A=0C 11 37A=08"
        << "I 01 @5001 | I 01 @11";
}

void TestLatchDecoder::decodes()
{
    QFETCH(QString, script);
    QFETCH(QString, latches);
    QCOMPARE(summary(decode(script)), latches);
}

void TestLatchDecoder::executionTimeBoundary_data()
{
    // The first byte latches at 100 µs; the second one gap later.
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("oscillatorKhz");
    QTest::addColumn<int>("gapUs");
    QTest::addColumn<bool>("taken");
    QTest::newRow("data, 37 µs: one under") << "41" << 270 << 36 << false;
    QTest::newRow("data, 37 µs: at the limit") << "41" << 270 << 37 << true;
    QTest::newRow("clear, 1.52 ms: one under") << "01" << 270 << 1519 << false;
    QTest::newRow("clear, 1.52 ms: at the limit") << "01" << 270 << 1520 << true;
    QTest::newRow("data at 250 kHz, 40 µs: one under") << "41" << 250 << 39 << false;
    QTest::newRow("data at 250 kHz, 40 µs: at the limit") << "41" << 250 << 40 << true;
}

void TestLatchDecoder::executionTimeBoundary()
{
    QFETCH(QString, first);
    QFETCH(int, oscillatorKhz);
    QFETCH(int, gapUs);
    QFETCH(bool, taken);
    const QString script = Rest + QStringLiteral("90 378=%1 37A=0C 100 37A=08 %2 37A=0C %3 37A=08")
                                      .arg(first)
                                      .arg(100 + gapUs - 1)
                                      .arg(100 + gapUs);
    const LatchDecoder decoder = decode(script, oscillatorKhz);
    QCOMPARE(decoder.latches().size(), std::size_t(2));
    QCOMPARE(decoder.latches()[1].executed, taken);
    QCOMPARE(decoder.violations().empty(), taken);
}

void TestLatchDecoder::violationFigures()
{
    const LatchDecoder decoder = decode(Rest + "0 378=41 37A=0C 1 37A=08 30 37A=0C 31 37A=08");
    QCOMPARE(decoder.violations().size(), std::size_t(1));
    const Violation &violation = decoder.violations().front();
    QCOMPARE(violation, (Violation{1, TimingCheck::Execution, 30'000, 37'000}));
    QCOMPARE(LatchText::violation(decoder.latches()[1], violation),
             QStringLiteral("0.000031 s  I 41 set CGRAM address 1: execution time 30 µs, "
                            "needs 37 µs"));
    QCOMPARE(LatchText::lostNote(decoder.latches()[1]),
             QStringLiteral("lost: busy for another 7 µs"));
}

void TestLatchDecoder::labels_data()
{
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("instruction") << false << 0xC0 << "I C0 set DDRAM address 40";
    QTest::newRow("character") << true << 0x41 << "D 41 'A'";
    QTest::newRow("space") << true << 0x20 << "D 20 ' '";
    QTest::newRow("custom character") << true << 0x0D << "D 0D (CGRAM 5)";
    QTest::newRow("no meaning, no trailing space") << true << 0xB1 << "D B1";
}

void TestLatchDecoder::halfLabels()
{
    DecodedLatch high;
    high.part = LatchPart::HighHalf;
    high.nibble = 0x4;
    high.value = 0x40;
    high.isData = true;
    QCOMPARE(LatchText::label(high), QStringLiteral("D 4_ high half"));
    DecodedLatch low = high;
    low.part = LatchPart::LowHalf;
    low.nibble = 0x1;
    low.value = 0x41;
    QCOMPARE(LatchText::label(low), QStringLiteral("D _1 completes D 41 'A'"));
    QVERIFY(LatchText::spoken(low).contains(QStringLiteral("low half 1 completes, 41, 'A'")));
}

void TestLatchDecoder::labels()
{
    QFETCH(bool, isData);
    QFETCH(int, value);
    QFETCH(QString, label);
    DecodedLatch latch;
    latch.isData = isData;
    latch.value = std::uint8_t(value);
    QCOMPARE(LatchText::label(latch), label);
}

QTEST_GUILESS_MAIN(TestLatchDecoder)
#include "tst_latchdecoder.moc"
