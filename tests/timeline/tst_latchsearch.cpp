#include "timeline/LatchDecoder.h"
#include "timeline/LatchSearch.h"

#include <QTest>

namespace {

using Found = std::optional<std::uint64_t>;
using Direction = LatchSearch::Direction;

DecodedLatch byte(bool isData, std::uint8_t value, bool executed = true, std::uint8_t failed = 0)
{
    DecodedLatch latch;
    latch.isData = isData;
    latch.value = value;
    latch.executed = executed;
    latch.failed = failed;
    return latch;
}

DecodedLatch half(LatchPart part, std::uint8_t nibble, std::uint8_t value, std::uint8_t failed = 0)
{
    DecodedLatch latch = byte(true, value, true, failed);
    latch.part = part;
    latch.nibble = nibble;
    return latch;
}

constexpr std::uint64_t First = 100;

// Numbered from 100, as after the ring dropped the first hundred.
const std::deque<DecodedLatch> Latches{
    byte(false, 0x01),                                                 // 100 clear display
    byte(false, 0xC0),                                                 // 101 set DDRAM address 40
    byte(true, 0x41),                                                  // 102 'A'
    byte(true, 0x41, false, 1u << TimingCheck::Execution),             // 103 'A', lost
    half(LatchPart::HighHalf, 0x4, 0x40),                              // 104 D 4_
    half(LatchPart::LowHalf, 0x1, 0x41, 1u << TimingCheck::DataSetup), // 105 completes 41
    byte(false, 0x40),                                                 // 106 set CGRAM address 0
};

} // namespace

class TestLatchSearch : public QObject {
    Q_OBJECT

private slots:
    void finds_data();
    void finds();
    void refuses_data();
    void refuses();
};

void TestLatchSearch::finds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Found>("from");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<Found>("found");

    const auto none = Found();
    const auto next = Direction::Next;
    const auto previous = Direction::Previous;
    QTest::newRow("data byte from the start") << "D 41" << none << next << Found(102);
    QTest::newRow("a lost byte was still on the bus") << "d41" << Found(102) << next << Found(103);
    QTest::newRow("low half completes the byte") << "D 41" << Found(103) << next << Found(105);
    QTest::newRow("no wrap past the last") << "D 41" << Found(105) << next << none;
    QTest::newRow("previous from the end") << "D 41" << none << previous << Found(105);
    QTest::newRow("no wrap before the first") << "D 41" << Found(102) << previous << none;
    QTest::newRow("a high half is no byte") << "D 40" << none << next << none;
    QTest::newRow("data is not an instruction") << "D 01" << none << next << none;
    QTest::newRow("instruction byte") << "I 01" << none << next << Found(100);
    QTest::newRow("hex prefix, any case") << "i 0XC0" << none << next << Found(101);
    QTest::newRow("one digit") << "I 1" << none << next << Found(100);
    QTest::newRow("instruction word") << "I clear" << none << next << Found(100);
    QTest::newRow("instruction words") << "I Set DDRAM" << none << next << Found(101);
    QTest::newRow("words past their match") << "I set ddram" << Found(101) << next << none;
    QTest::newRow("words match only instructions") << "I set" << Found(101) << next << Found(106);
    QTest::newRow("lost") << " LOST " << none << next << Found(103);
    QTest::newRow("no further lost") << "lost" << Found(103) << next << none;
    QTest::newRow("violation") << "violation" << Found(103) << next << Found(105);
    QTest::newRow("violations backwards") << "Violations" << Found(105) << previous << Found(103);
    QTest::newRow("from before the first held") << "I 01" << Found(3) << next << Found(100);
}

void TestLatchSearch::finds()
{
    QFETCH(QString, query);
    QFETCH(Found, from);
    QFETCH(Direction, direction);
    QFETCH(Found, found);
    const std::optional<LatchSearch> search = LatchSearch::parse(query);
    QVERIFY(search);
    QCOMPARE(search->find(Latches, First, from, direction), found);
}

void TestLatchSearch::refuses_data()
{
    QTest::addColumn<QString>("query");
    for (const char *query : {"", "D", "I", "X 41", "D 141", "D zz", "D clear", "lost it", "41"})
        QTest::newRow(*query ? query : "empty") << QString::fromLatin1(query);
}

void TestLatchSearch::refuses()
{
    QFETCH(QString, query);
    QVERIFY(!LatchSearch::parse(query));
}

QTEST_APPLESS_MAIN(TestLatchSearch)
#include "tst_latchsearch.moc"
