#include "BusScript.h"
#include "timeline/BusColumns.h"
#include "timeline/BusSummary.h"
#include "timeline/LatchListModel.h"
#include "timeline/RecordingReader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

QString heldTimes(const BusRecorder &recorder)
{
    QStringList times;
    for (std::uint64_t n = recorder.begin(); n < recorder.end(); ++n)
        times << QString::number(recorder.at(n).micros);
    return times.join(QLatin1Char(' '));
}

// The columns the slow way: for each column, every value its lines held,
// found by looking at every event.
std::vector<BusColumn> bruteForceColumns(const std::vector<BusEvent> &events, std::uint16_t base,
                                         const ColumnSpan &span)
{
    std::vector<BusColumn> result;
    for (int c = 0; c < span.columns; ++c) {
        const double from = span.startUs + c * span.usPerColumn;
        const double to = span.startUs + (c + 1) * span.usPerColumn;
        std::vector<PortLines> held{{}};
        for (const BusEvent &event : events) {
            if (event.read || (event.address != base && event.address != base + 2))
                continue;
            PortLines next = held.back();
            (event.address == base ? next.data : next.control) = event.value;
            if (double(event.micros) < from)
                held = {next};
            else if (double(event.micros) < to)
                held.push_back(next);
        }
        BusColumn column;
        for (const PortLines &lines : held) {
            column.dataLow |= std::uint8_t(~lines.data);
            column.dataHigh |= lines.data;
            column.controlLow |= std::uint8_t(~lines.control);
            column.controlHigh |= lines.control;
            column.dataChanged |= lines.data != held.front().data;
        }
        column.data = held.back().data;
        result.push_back(column);
    }
    return result;
}

} // namespace

class TestBusRecorder : public QObject {
    Q_OBJECT

private slots:
    void keepsWritesAndChangedReads();
    void fullRingDropsTheOldest();
    void packedRingMatchesReference_data();
    void packedRingMatchesReference();
    void readerFollowsTheRing();
    void columnsMatchBruteForce_data();
    void columnsMatchBruteForce();
    void summaryMatchesBruteForce_data();
    void summaryMatchesBruteForce();
};

void TestBusRecorder::keepsWritesAndChangedReads()
{
    BusRecorder recorder;
    playBusScript(recorder, "1 R379=78 2 R379=78 3 378=41 4 378=41 5 R379=7F 6 R37A=7F 7 R379=7F");
    QCOMPARE(heldTimes(recorder), QStringLiteral("1 3 4 5 6"));
    QCOMPARE(recorder.at(4).address, std::uint16_t(0x37A));
}

void TestBusRecorder::fullRingDropsTheOldest()
{
    BusRecorder recorder(4);
    QCOMPARE(recorder.capacity(), std::size_t(4));
    playBusScript(recorder, "10 378=01 20 378=02 30 378=03 40 378=04 50 378=05 60 378=06");
    QCOMPARE(recorder.begin(), std::uint64_t(2));
    QCOMPARE(recorder.end(), std::uint64_t(6));
    QCOMPARE(heldTimes(recorder), QStringLiteral("30 40 50 60"));
    QCOMPARE(recorder.lowerBound(0), std::uint64_t(2));
    QCOMPARE(recorder.lowerBound(41), std::uint64_t(4));
    QCOMPARE(recorder.lowerBound(61), std::uint64_t(6));
}

void TestBusRecorder::packedRingMatchesReference_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("addressCount");
    QTest::addColumn<quint64>("startUs");

    QTest::newRow("a small ring wrapping many times") << 8 << 1000 << 5 << quint64(0);
    QTest::newRow("growing chunk by chunk, not full") << (1 << 20) << 700'000 << 5 << quint64(0);
    QTest::newRow("growing, then wrapping over the chunks")
        << (1 << 19) << 1'200'000 << 5 << quint64(0);
    QTest::newRow("more addresses than the table holds")
        << (1 << 12) << 20'000 << 400 << quint64(0);
    QTest::newRow("times near the packed range's end")
        << 64 << 500 << 3 << quint64(BusRecorder::MaxMicros - 100'000);
}

// Random events against a plain list of what was recorded: every event held
// reads back whole, the oldest are dropped once full, and memory grows
// with what was recorded, a chunk at a time.
void TestBusRecorder::packedRingMatchesReference()
{
    QFETCH(int, capacity);
    QFETCH(int, events);
    QFETCH(int, addressCount);
    QFETCH(quint64, startUs);

    QRandomGenerator random(77);
    std::vector<std::uint16_t> addresses;
    for (int a = 0; a < addressCount; ++a)
        addresses.push_back(std::uint16_t(random.bounded(0x10000)));
    BusRecorder recorder{std::size_t(capacity)};
    std::vector<BusEvent> reference;
    std::uint64_t now = startUs;
    const std::size_t chunkBytes = std::min(capacity, 1 << 18) * BusRecorder::BytesPerEvent;
    for (int i = 0; i < events; ++i) {
        now += random.bounded(40);
        const BusEvent event{now, addresses[random.bounded(addressCount)],
                             std::uint8_t(random.bounded(256)), random.bounded(4) == 0};
        recorder.record(event);
        reference.push_back(event);
        const std::size_t held = std::min(reference.size(), std::size_t(capacity));
        if (i % 997 == 0)
            QCOMPARE(recorder.allocatedBytes(),
                     (held * BusRecorder::BytesPerEvent + chunkBytes - 1) / chunkBytes *
                         chunkBytes);
    }
    QCOMPARE(recorder.end(), std::uint64_t(events));
    QCOMPARE(recorder.begin(), std::uint64_t(std::max(0, events - capacity)));
    for (std::uint64_t n = recorder.begin(); n < recorder.end(); ++n) {
        const BusEvent expected = reference[n];
        if (!(recorder.at(n) == expected))
            QFAIL(qPrintable(QStringLiteral("event %1 differs").arg(n)));
    }
}

void TestBusRecorder::readerFollowsTheRing()
{
    // Data cycles of three writes each in a ring of four.
    BusRecorder recorder(4);
    RecordingReader reader(recorder, 0x378, 270);
    LatchListModel model(reader, LatchListModel::Latches);
    playBusScript(recorder, "0 378=41 37A=04 100 37A=00");
    model.follow(reader.catchUp());
    playBusScript(recorder, "200 378=42 37A=04 300 37A=00");
    model.follow(reader.catchUp());
    QCOMPARE(model.rowCount(), 2);
    // The third cycle pushes the first one's writes out, and its latch with them.
    playBusScript(recorder, "400 378=43 37A=04 500 37A=00");
    model.follow(reader.catchUp());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0).data(LatchListModel::FallRole).toULongLong(), 300ull);
    // A reader that looked away for longer than the ring holds starts over
    // from the oldest event held: the fourth cycle's rise is gone.
    playBusScript(recorder, "600 378=44 37A=04 700 37A=00 800 378=45 37A=04 900 37A=00");
    const RecordingReader::Changes changes = reader.catchUp();
    QVERIFY(changes.restarted);
    model.follow(changes);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("0.000900 s  D 45 'E'"));
}

void TestBusRecorder::columnsMatchBruteForce_data()
{
    QTest::addColumn<double>("startUs");
    QTest::addColumn<double>("usPerColumn");
    QTest::newRow("whole recording, many events per column") << 0.0 << 37.5;
    QTest::newRow("zoomed in, several columns per microsecond") << 1234.5 << 0.125;
    QTest::newRow("starting before the first event") << -500.0 << 3.0;
    QTest::newRow("reaching past the last event") << 19'000.0 << 7.0;
}

void TestBusRecorder::columnsMatchBruteForce()
{
    QFETCH(double, startUs);
    QFETCH(double, usPerColumn);
    QRandomGenerator random(1234);
    BusRecorder recorder(1 << 12);
    std::vector<BusEvent> events;
    std::uint64_t now = 0;
    constexpr std::uint16_t addresses[] = {0x378, 0x37A, 0x379, 0x278, 0x37A};
    for (int i = 0; i < 4000; ++i) {
        now += random.bounded(6); // often several events in one microsecond
        BusEvent event{now, addresses[random.bounded(5)], std::uint8_t(random.bounded(256)),
                       random.bounded(8) == 0};
        recorder.record(event);
        events.push_back(event);
    }
    const ColumnSpan span{startUs, usPerColumn, 400};
    const std::vector<BusColumn> fast = BusColumns::columns(recorder, 0x378, span);
    const std::vector<BusColumn> slow = bruteForceColumns(events, 0x378, span);
    for (int c = 0; c < span.columns; ++c)
        QVERIFY2(fast[std::size_t(c)] == slow[std::size_t(c)], qPrintable(QString::number(c)));
}

void TestBusRecorder::summaryMatchesBruteForce_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("feedUpTo"); // events summarised; the rest are not yet
    QTest::addColumn<double>("startFraction");
    QTest::addColumn<double>("usPerColumn");
    QTest::addColumn<int>("burst"); // events between quiet stretches; 0 none

    QTest::newRow("whole recording, thousands of events per column")
        << (1 << 17) << 100'000 << 100'000 << 0.0 << 700.0 << 0;
    QTest::newRow("a few events per column") << (1 << 17) << 100'000 << 100'000 << 0.4 << 9.0 << 0;
    QTest::newRow("zoomed in, columns shorter than a microsecond")
        << (1 << 17) << 100'000 << 100'000 << 0.7 << 0.25 << 0;
    QTest::newRow("columns of odd widths") << (1 << 17) << 100'000 << 100'000 << 0.1 << 131.7 << 0;
    QTest::newRow("the newest events not summarised yet")
        << (1 << 17) << 100'000 << 60'000 << 0.0 << 700.0 << 0;
    QTest::newRow("a wrapped ring") << (1 << 14) << 100'000 << 100'000 << 0.84 << 97.0 << 0;
    // Column after column far from as many events as the one before.
    QTest::newRow("bursts between quiet stretches")
        << (1 << 17) << 100'000 << 100'000 << 0.0 << 1500.0 << 3000;
    QTest::newRow("short bursts, zoomed in")
        << (1 << 17) << 100'000 << 100'000 << 0.5 << 40.0 << 200;
}

// The columns from the summary's blocks equal those found by looking at
// every event, for random traffic on the port and around it.
void TestBusRecorder::summaryMatchesBruteForce()
{
    QFETCH(int, capacity);
    QFETCH(int, events);
    QFETCH(int, feedUpTo);
    QFETCH(double, startFraction);
    QFETCH(double, usPerColumn);
    QFETCH(int, burst);

    QRandomGenerator random(99);
    BusRecorder recorder{std::size_t(capacity)};
    std::uint64_t now = 0;
    constexpr std::uint16_t addresses[] = {0x378, 0x37A, 0x379, 0x278, 0x37A, 0x378};
    for (int i = 0; i < events; ++i) {
        now += random.bounded(3); // often several events in one microsecond
        if (burst > 0 && i % burst == 0)
            now += 1000 + random.bounded(50'000);
        // Data bytes from a few values, so that some writes change nothing.
        recorder.record({now, addresses[random.bounded(6)], std::uint8_t(random.bounded(6) * 37),
                         random.bounded(8) == 0});
    }
    BusSummary summary(recorder, 0x378);
    summary.start(recorder.begin(), 0x378);
    for (std::uint64_t n = recorder.begin(); n < std::uint64_t(feedUpTo); ++n)
        summary.feed(n, recorder.at(n));
    const double firstUs = double(recorder.at(recorder.begin()).micros);
    const ColumnSpan span{firstUs + startFraction * (double(now) - firstUs), usPerColumn, 300};
    const std::vector<BusColumn> fast = summary.columns(span);
    const std::vector<BusColumn> slow = BusColumns::columns(recorder, 0x378, span);
    for (int c = 0; c < span.columns; ++c)
        QVERIFY2(fast[std::size_t(c)] == slow[std::size_t(c)], qPrintable(QString::number(c)));
}

QTEST_GUILESS_MAIN(TestBusRecorder)
#include "tst_busrecorder.moc"
