#include "BusLog.h"
#include "RecordingPortIo.h"
#include "platform/DirectPortIo.h"
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedPortIo.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using MakePort = std::function<std::unique_ptr<PortIo>()>;

// The same script over every port that runs in a test, bare and behind the
// watched port: what a read answers is the port's, and the watched port
// changes nothing of it while its observer sees each access as it was.
struct Implementation {
    const char *name;
    MakePort make;
};

BusLog g_log;

const Implementation Implementations[] = {
    {"simulated", [] { return std::make_unique<SimulatedPortIo>(); }},
    {"recording", [] { return std::make_unique<RecordingPortIo>(g_log); }},
    // Without ioperm it must touch no port: writes vanish, reads float high.
    {"direct, not opened", [] { return std::make_unique<DirectPortIo>(); }},
};

// "W 378 41" writes, "R 378" reads; the answers of the reads, "41 0C".
QString play(PortIo &io, const QString &script)
{
    QStringList answers;
    for (const QString &step : script.split(QLatin1Char(','))) {
        const QStringList parts = step.trimmed().split(QLatin1Char(' '));
        const auto address = std::uint16_t(parts[1].toUInt(nullptr, 16));
        if (parts[0] == QLatin1String("W"))
            io.write(address, std::uint8_t(parts[2].toUInt(nullptr, 16)));
        else
            answers
                << QStringLiteral("%1").arg(io.read(address), 2, 16, QLatin1Char('0')).toUpper();
    }
    return answers.join(QLatin1Char(' '));
}

struct Seen : PortObserver {
    QStringList accesses;
    void portAccessed(const PortAccess &access) override
    {
        accesses << QStringLiteral("%1:%2 %3 %4")
                        .arg(access.micros)
                        .arg(access.kind == PortAccess::Write ? QLatin1Char('W') : QLatin1Char('R'))
                        .arg(access.address, 0, 16)
                        .arg(access.value, 2, 16, QLatin1Char('0'))
                        .toUpper();
    }
};

} // namespace

class TestPortIoContract : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void observersSeeEveryAccessOnce();
};

void TestPortIoContract::answers_data()
{
    QTest::addColumn<int>("implementation");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answers");

    struct Case {
        const char *name;
        const char *script;
        const char *answers[3]; // simulated, recording, direct not opened
    };
    const Case cases[] = {
        {"data and control read back",
         "W 378 41, W 37A 0C, R 378, R 37A",
         {"41 0C", "41 0C", "FF FF"}},
        {"each port keeps its own",
         "W 378 11, W 278 22, R 378, R 278",
         {"11 22", "11 22", "FF FF"}},
        {"address on no port", "W 300 55, R 300", {"FF", "55", "FF"}},
        // The simulated port's status lines are inputs: a write cannot set them.
        {"status register", "R 379, W 379 12, R 379", {"78 78", "00 12", "FF FF"}},
    };
    for (int i = 0; i < int(std::size(Implementations)); ++i) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", Implementations[i].name, c.name)
                << i << QString::fromLatin1(c.script) << QString::fromLatin1(c.answers[i]);
        }
    }
}

void TestPortIoContract::answers()
{
    QFETCH(int, implementation);
    QFETCH(QString, script);
    QFETCH(QString, answers);
    const MakePort &make = Implementations[implementation].make;

    const auto bare = make();
    QCOMPARE(play(*bare, script), answers);

    const auto inner = make();
    std::uint64_t now = 0;
    ObservedPortIo watched(*inner, [&now] { return ++now; });
    Seen seen;
    watched.addObserver(&seen);
    QCOMPARE(play(watched, script), answers);
    QCOMPARE(seen.accesses.size(), script.count(QLatin1Char(',')) + 1);
    QStringList seenAnswers;
    for (const QString &access : std::as_const(seen.accesses)) {
        if (access.contains(QLatin1String(":R ")))
            seenAnswers << access.section(QLatin1Char(' '), 2);
    }
    QCOMPARE(seenAnswers.join(QLatin1Char(' ')), answers);
}

void TestPortIoContract::observersSeeEveryAccessOnce()
{
    SimulatedPortIo port;
    int clockReads = 0;
    ObservedPortIo watched(port, [&clockReads] { return std::uint64_t(++clockReads * 10); });
    Seen first;
    Seen second;
    Seen detached;
    // Added twice, still told once.
    watched.addObserver(&first);
    watched.addObserver(&first);
    watched.addObserver(&second);
    watched.addObserver(&detached);
    watched.removeObserver(&detached);
    play(watched, QStringLiteral("W 378 41, R 379, R 300"));

    const QStringList expected{QStringLiteral("10:W 378 41"), QStringLiteral("20:R 379 78"),
                               QStringLiteral("30:R 300 FF")};
    QCOMPARE(first.accesses, expected);
    QCOMPARE(second.accesses, expected);
    QVERIFY(detached.accesses.isEmpty());
    // One reading of the clock per access, shared by all observers.
    QCOMPARE(clockReads, 3);

    // Nobody watching: the clock is not read at all.
    watched.removeObserver(&first);
    watched.removeObserver(&second);
    watched.write(0x378, 0x42);
    QCOMPARE(clockReads, 3);
}

QTEST_GUILESS_MAIN(TestPortIoContract)
#include "tst_portiocontract.moc"
