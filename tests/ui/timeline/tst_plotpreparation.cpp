/*
 * Checks that a plot prepared by moving its earlier contents along gives the same columns and
 * marks as one prepared from nothing, and that it does so only when it may. A seeded random
 * recording is written to a recorder and decoded by a reader, which the plots then read. The first
 * test lets one plot follow the growing recording and compares it at each tick with a new plot;
 * the second changes one condition at a time and expects the plot to start anew. New bytes must be
 * decoded with catchUp() before a plot is prepared, which send() takes care of.
 */
#include "ui/timeline/PlotPreparation.h"

#include "timeline/BusRecorder.h"
#include "timeline/RecordingReader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr std::uint16_t Base = 0x378;
constexpr int Width = 300;

// A recording of write cycles as a program sends them, RS now high, now low,
// some of them too fast for the module, with a quiet stretch now and then,
// decoded as they come.
struct Recording {
    // The seed fixes the whole sequence, so a failing run can be repeated exactly.
    explicit Recording(quint32 seed)
        : random(seed)
    {}

    void send(int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            // About one byte in 50 follows a quiet stretch of 2000 to 4999 µs; the others come 1
            // to 30 µs after the one before.
            now += random.bounded(50) == 0 ? 2000 + random.bounded(3000) : 1 + random.bounded(30);
            const auto select = std::uint8_t(random.bounded(2) ? 0x04 : 0x00);
            recorder.record({now, Base, std::uint8_t(random.bounded(256)), false});
            // The data byte is recorded at now, this control write at now + 1 and the closing one
            // at now + 1 to now + 3, so the timestamps never run backwards.
            recorder.record({now + 1, std::uint16_t(Base + 2), std::uint8_t(select | 0x01), false});
            now += 1 + random.bounded(3);
            recorder.record({now, std::uint16_t(Base + 2), select, false});
        }
        // Decodes after the whole batch, so a plot prepared next sees all the bytes just sent.
        reader.catchUp();
    }

    QRandomGenerator random;
    std::uint64_t now = 1000;
    // Has to stand before the reader, which is constructed with it.
    BusRecorder recorder;
    RecordingReader reader{recorder, Base, 270};
};

void compareMarks(const std::vector<TimelinePainter::LatchMark> &moved,
                  const std::vector<TimelinePainter::LatchMark> &fresh)
{
    // QCOMPARE returns from this function on a mismatch, so the loop never indexes past the end of
    // the shorter list. The caller is not stopped by it.
    QCOMPARE(moved.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        QCOMPARE(moved[i].latch, fresh[i].latch);
        QCOMPARE(moved[i].x, fresh[i].x);
        QCOMPARE(moved[i].text, fresh[i].text);
    }
}

} // namespace

class TestPlotPreparation : public QObject {
    Q_OBJECT

private slots:
    void followingMatchesPreparingAnew_data()
    {
        QTest::addColumn<double>("usPerPx");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("bytesPerTick");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("many latches a column, with the busy lane") << 400.0 << true << 400 << true;
        QTest::newRow("a few latches a column") << 40.0 << true << 60 << true;
        QTest::newRow("zoomed in, labels with room") << 0.5 << true << 3 << true;
        QTest::newRow("without the busy lane") << 40.0 << false << 60 << true;
        // A byte takes at least 2 µs, so 200 of them take 400 µs or more, while the plot shows 300
        // columns of 1 µs. Nothing of the old contents stays in sight, and the plot can never move
        // on.
        QTest::newRow("a tick longer than the plot") << 1.0 << true << 200 << false;
    }

    // A plot following a growing recording tick after tick, moving on by
    // whole columns, shows what preparing each tick anew shows.
    void followingMatchesPreparingAnew()
    {
        QFETCH(double, usPerPx);
        QFETCH(bool, busy);
        QFETCH(int, bytesPerTick);
        QFETCH(bool, movesOn);
        Recording recording(11);
        recording.send(2000);
        const RecordingReader &reader = recording.reader;
        TimelineScale scale = TimelineScale{0, usPerPx}.following(double(recording.now), Width);
        PlotPreparation following;
        // The first preparation has nothing to move on from; it is the base for the ticks that
        // follow.
        following.prepare(reader, Base, scale, Width, busy);
        int movedOn = 0;
        for (int tick = 0; tick < 40; ++tick) {
            recording.send(bytesPerTick);
            const TimelineScale before = scale;
            scale = scale.following(double(recording.now), Width);
            following.prepare(reader, Base, scale, Width, busy);
            // Unless the tick took longer than the plot shows.
            QCOMPARE(following.movedOn(), scale.startUs - before.startUs < Width * usPerPx);
            movedOn += following.movedOn() ? 1 : 0;
            PlotPreparation anew;
            anew.prepare(reader, Base, scale, Width, busy);
            // Confirms that the plot compared with was really prepared from nothing.
            QVERIFY(!anew.movedOn());
            QCOMPARE(following.columns(), anew.columns());
            compareMarks(following.marks().decoded, anew.marks().decoded);
            compareMarks(following.marks().busy, anew.marks().busy);
        }
        // Without this the row could pass with every tick prepared anew, which would compare
        // nothing that was moved.
        QCOMPARE(movedOn > 0, movesOn);
    }

    void preparesAnew_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another zoom") << QStringLiteral("zoom");
        QTest::newRow("back in time") << QStringLiteral("back");
        QTest::newRow("half a column on") << QStringLiteral("half");
        QTest::newRow("another width") << QStringLiteral("width");
        QTest::newRow("decoded anew") << QStringLiteral("restart");
    }

    // What cannot have moved on by whole columns is prepared anew.
    void preparesAnew()
    {
        QFETCH(QString, change);
        Recording recording(3);
        recording.send(3000);
        RecordingReader &reader = recording.reader;
        // At 4 µs a column the 300 columns span 1200 µs and end 800 µs before the newest byte,
        // well inside the recording.
        TimelineScale scale{double(recording.now) - 2000, 4};
        int width = Width;
        PlotPreparation plot;
        plot.prepare(reader, Base, scale, width, true);
        // Preparing the same range again counts as moving on by no columns. This shows that the
        // plot could move on, so the fresh start below is due to the change alone.
        plot.prepare(reader, Base, scale, width, true);
        QVERIFY(plot.movedOn());
        if (change == QLatin1String("zoom"))
            scale.usPerPx = 5;
        // 40 µs are ten whole columns, so only the direction rules out moving on.
        if (change == QLatin1String("back"))
            scale.startUs -= 40;
        // 2 µs are half of a 4 µs column, so the old columns would not line up with the new ones.
        if (change == QLatin1String("half"))
            scale.startUs += 2;
        if (change == QLatin1String("width"))
            width += 10;
        if (change == QLatin1String("restart")) {
            // Same port base and same value as at construction: scale, width and recording stay
            // equal, and only the decoding has begun again.
            reader.restart(Base, 270);
            reader.catchUp();
        }
        plot.prepare(reader, Base, scale, width, true);
        QVERIFY(!plot.movedOn());
    }
};

QTEST_MAIN(TestPlotPreparation)
#include "tst_plotpreparation.moc"
