#include "platform/ProgramEnding.h"
#include "platform/Sleep.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <thread>

// The step pause: it lasts its time, and no longer than it takes to notice
// that the program is ending (a signal raises the notice from outside).
class TestSleep : public QObject {
    Q_OBJECT

private slots:
    void neverShorterThanAsked_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("1 ms, spun at the end") << 1;
        QTest::newRow("10 ms, the default delay") << 10;
        QTest::newRow("20 ms, one whole slice") << 20;
        QTest::newRow("45 ms, slices and a rest") << 45;
    }

    // The module needs the whole pause; the nanosecond clock sees a pause
    // that a millisecond one would round up.
    void neverShorterThanAsked()
    {
        QFETCH(int, ms);
        ProgramEnding ending;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            sleepMilliseconds(ms, ending);
            const qint64 took = timer.nsecsElapsed();
            QVERIFY2(took >= qint64(ms) * 1'000'000, qPrintable(QStringLiteral("%1 ns").arg(took)));
        }
    }

    void endsEarlyOnceTheProgramEnds()
    {
        ProgramEnding ending;
        std::thread signaller([&ending] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ending.raise();
        });
        QElapsedTimer timer;
        timer.start();
        // Ten minutes if the notice went unseen; the margin below is only
        // there to tell that apart, not to measure the slice.
        sleepMilliseconds(600'000, ending);
        const qint64 took = timer.elapsed();
        signaller.join();
        QVERIFY2(took < 10'000, qPrintable(QStringLiteral("took %1 ms").arg(took)));
    }

    void alreadyEndingDoesNotSleep()
    {
        ProgramEnding ending;
        ending.raise();
        QElapsedTimer timer;
        timer.start();
        sleepMilliseconds(600'000, ending);
        QVERIFY(timer.elapsed() < 10'000);
    }
};

QTEST_GUILESS_MAIN(TestSleep)
#include "tst_sleep.moc"
