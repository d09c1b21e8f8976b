/*
 * Checks that an ObservedI2cBus hands writes, results and texts through to and from the bus it
 * wraps, and reports a write to its observers. Below it a scripted bus returns a chosen result and
 * keeps what arrives; above it observers store what they are told; a counting lambda serves as the
 * clock. The tests send one write through the wrapper and then compare these records.
 */
#include "platform/ObservedI2cBus.h"

#include <QTest>

#include <vector>

namespace {

// Answers as the test says and keeps what reached it.
class ScriptedBus : public I2cBus {
public:
    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override
    {
        // The address goes in front of the data in the same vector, so a write of 0E 0A 49 to 27
        // is kept as 27 0E 0A 49.
        written.push_back(address);
        written.insert(written.end(), bytes.begin(), bytes.end());
        return answer;
    }
    std::string lastError() const override { return "adapter gone"; }
    std::string name() const override { return "/dev/i2c-1"; }

    Result answer = Result::Written;
    std::vector<std::uint8_t> written;
};

struct Seen {
    std::uint64_t micros;
    std::uint8_t address;
    // A copy of the bytes, so a test can compare them after write() has returned without relying
    // on the transfer.
    std::vector<std::uint8_t> bytes;
    I2cBus::Result result;
};

class KeepingObserver : public I2cObserver {
public:
    void i2cWritten(const I2cTransfer &transfer) override
    {
        seen.push_back({transfer.micros,
                        transfer.address,
                        {transfer.bytes.begin(), transfer.bytes.end()},
                        transfer.result});
    }
    std::vector<Seen> seen;
};

} // namespace

// QFETCH and addColumn need the result type known to Qt's metatype system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(I2cBus::Result)

class TestObservedI2cBus : public QObject {
    Q_OBJECT

private slots:
    void tellsEachWrite_data();
    void tellsEachWrite();
    void removedObserverHearsNothing();
};

void TestObservedI2cBus::tellsEachWrite_data()
{
    QTest::addColumn<I2cBus::Result>("answer");
    QTest::newRow("acknowledged") << I2cBus::Result::Written;
    QTest::newRow("no answer") << I2cBus::Result::NoAnswer;
    QTest::newRow("bus failed") << I2cBus::Result::Failed;
}

void TestObservedI2cBus::tellsEachWrite()
{
    QFETCH(I2cBus::Result, answer);
    ScriptedBus inner;
    inner.answer = answer;
    int readings = 0;
    // The first reading gives 100 and a second would give 200, so a time of 100 at both observers
    // shows that they share one reading.
    ObservedI2cBus bus(inner, [&readings] { return std::uint64_t(100 * ++readings); });
    KeepingObserver first;
    KeepingObserver second;
    bus.addObserver(&first);
    bus.addObserver(&second);
    bus.addObserver(&first); // once is enough
    const std::uint8_t bytes[] = {0x0E, 0x0A, 0x49};
    QCOMPARE(bus.write(0x27, bytes), answer);
    QCOMPARE(inner.written, (std::vector<std::uint8_t>{0x27, 0x0E, 0x0A, 0x49}));
    // One reading of the clock for both, after the bus answered.
    QCOMPARE(readings, 1);
    for (const KeepingObserver *observer : {&first, &second}) {
        QCOMPARE(observer->seen.size(), 1u);
        const Seen &seen = observer->seen.front();
        QCOMPARE(seen.micros, 100u);
        QCOMPARE(seen.address, 0x27);
        QCOMPARE(seen.bytes, (std::vector<std::uint8_t>{0x0E, 0x0A, 0x49}));
        QCOMPARE(seen.result, answer);
    }
    QCOMPARE(bus.name(), "/dev/i2c-1");
    QCOMPARE(bus.lastError(), "adapter gone");
}

void TestObservedI2cBus::removedObserverHearsNothing()
{
    ScriptedBus inner;
    int readings = 0;
    ObservedI2cBus bus(inner, [&readings] { return std::uint64_t(++readings); });
    KeepingObserver observer;
    bus.addObserver(&observer);
    bus.removeObserver(&observer);
    const std::uint8_t byte = 0x08;
    bus.write(0x27, std::span(&byte, 1));
    QVERIFY(observer.seen.empty());
    // Nobody watching: the clock is not even read.
    QCOMPARE(readings, 0);
    // Two bytes, 27 and 08: the write still reaches the bus when nobody observes it.
    QCOMPARE(inner.written.size(), 2u);
}

QTEST_GUILESS_MAIN(TestObservedI2cBus)
#include "tst_observedi2cbus.moc"
