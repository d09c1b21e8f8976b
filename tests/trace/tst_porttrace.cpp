/*
 * Checks the text and VCD traces of port accesses, from the single access to the finished file.
 * Scripted reads and writes go through an ObservedPortIo on a simulated port, which passes them
 * with the test's own time to the trace observing it; the trace writes through a TraceFile, and
 * the test compares what is on disk. The rigs join these parts by hand, while the later tests use
 * PortTrace, which picks the format from the file name and attaches itself. A trace has to be
 * closed before its file is compared, except where the test is about the writer thread.
 */
#include "platform/ObservedPortIo.h"
#include "sim/SimulatedPortIo.h"
#include "trace/PortTrace.h"
#include "trace/TextTrace.h"
#include "trace/TraceFile.h"
#include "trace/VcdTrace.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <mutex>
#include <optional>
#include <sys/resource.h>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a caller that must tell the two apart has to
    // check for itself, as vcdGolden() does.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// "t:W 378 38" writes, "t:R 379" reads, at time t (microseconds).
void play(PortIo &io, std::uint64_t *now, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char(','))) {
        // "5:W 378 38" splits into 5, W, 378 and 38. The time is set before the access, since the
        // observed port asks the clock during it. A read's result is dropped here; only the
        // observer's record of it matters.
        const QStringList parts = step.trimmed().split(QRegularExpression(QStringLiteral("[: ]")));
        *now = parts[0].toULongLong();
        const auto address = std::uint16_t(parts[2].toUInt(nullptr, 16));
        if (parts[1] == QLatin1String("W"))
            io.write(address, std::uint8_t(parts[3].toUInt(nullptr, 16)));
        else
            io.read(address);
    }
}

// Two bus cycles: instruction 38, then data 41, as the LCD link makes them.
const QString TwoCycles = QStringLiteral("5:W 378 38, 5:W 37A 0C, 7:W 37A 08, 9:R 379, "
                                         "12:W 378 41, 13:W 37A 04, 14:W 37A 00");

// A simulated port watched at times the test sets, and a temporary folder.
struct WatchedPort {
    QTemporaryDir dir;
    std::uint64_t now = 0;
    SimulatedPortIo port;
    // The clock captures this, so the rig must stay where it was built. A test moves time by
    // assigning now.
    ObservedPortIo io{port, [this] { return now; }};
};

// A text trace into a temporary file.
struct TextTraceRig : WatchedPort {
    QString path = dir.filePath(QStringLiteral("t.txt"));
    TraceFile file;
    // Members are built in this order: the path needs the base's folder, and the file is opened
    // before the trace gets it. A constructor cannot use QVERIFY usefully, so the result is kept
    // for the test to check.
    bool opened = file.open(path.toStdString(), nullptr);
    TextTrace trace{file};
    TextTraceRig() { io.addObserver(&trace); }
};

// A VCD trace into a temporary file, closed and completed by finish().
struct VcdTraceRig : WatchedPort {
    QString path = dir.filePath(QStringLiteral("t.vcd"));
    TraceFile file;
    bool opened = file.open(path.toStdString(), nullptr);
    // The trace gets the bare port, not io, so a read it makes there is not observed as an access
    // of the program. Date and version are fixed to keep the header comparable with a stored file.
    VcdTrace trace{file, port, "Tue Dec 15 13:09:51 2026", "Tavelo 0.1.0"};
    VcdTraceRig() { io.addObserver(&trace); }

    // The order matters: finish() writes the closing time while the file is still open, and
    // completeHeader() works on the path once it is closed. On failure the error text is returned
    // in place of the dump, so the caller's comparison fails and shows it.
    QString finish(std::uint64_t at)
    {
        trace.finish(at);
        file.close();
        std::string error;
        if (!trace.completeHeader(path.toStdString(), &error))
            return QString::fromStdString(error);
        return readAll(path);
    }
};

// The variable declarations of a dump, one "type width name" per line.
QString declarations(const QString &vcd)
{
    QStringList names;
    // Captures type, width and name and skips the identifier code between them, so a line "$var
    // wire 1 A D0 $end" gives "wire 1 D0". The multiline option lets ^ and $ match at each line.
    static const QRegularExpression var(QStringLiteral("^\\$var (\\w+) (\\d+) \\S+ (\\S+) \\$end$"),
                                        QRegularExpression::MultilineOption);
    for (auto it = var.globalMatch(vcd); it.hasNext();) {
        const auto match = it.next();
        names << match.captured(1) + QLatin1Char(' ') + match.captured(2) + QLatin1Char(' ') +
                     match.captured(3);
    }
    return names.join(QLatin1Char('\n'));
}

// Lowers the largest file this process may write for as long as it lives;
// a write past it fails with "File too large" instead of raising SIGXFSZ.
struct FileSizeLimit {
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. The hard limit stays, as a process without privileges
        // could not raise it again afterwards.
        const rlimit lowered{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the handler; the other way round, a write in between could
        // still raise SIGXFSZ with its old action and end the process.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
};

} // namespace

// Qt Test calls a slot ending in _data first to fill a table, then runs the slot of the same name
// once for each row, where QFETCH reads the columns.
class TestPortTrace : public QObject {
    Q_OBJECT

private slots:
    void textTrace_data();
    void textTrace();
    void textTraceReachesDiskWithoutClose();
    void latchMeaning_data();
    void latchMeaning();
    void vcdGolden();
    void vcdSeesReadsThatDiffer();
    void vcdKeepsEveryChange_data();
    void vcdKeepsEveryChange();
    void vcdDeclaresUsedPortsOnly_data();
    void vcdDeclaresUsedPortsOnly();
    void formatByFileName_data();
    void formatByFileName();
    void unwritablePath();
    void failedWriteCutsTheTraceShort_data();
    void failedWriteCutsTheTraceShort();
};

// A line holds the time in seven columns, the direction, the address in four hex digits and the
// value in two. The meaning stands on the write that lets E fall, at 7 and 14, not on the one that
// sets the byte. Reads are compared with the last read of the same address: the first read of 378
// is kept although it returns the FF just written, and the read of 379 at 2000000 is dropped
// because it still gives 78.
void TestPortTrace::textTrace_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("latched bytes with their meaning")
        << TwoCycles
        << QStringLiteral("      5 W 0378 38\n"
                          "      5 W 037A 0C\n"
                          "      7 W 037A 08  instruction 38 function set: 8-bit, 2 lines, 5x8\n"
                          "      9 R 0379 78\n"
                          "     12 W 0378 41\n"
                          "     13 W 037A 04\n"
                          "     14 W 037A 00  data 41 'A'\n");
    // A monitor polling back to back: only reads that bring a new value count.
    QTest::newRow("repeated reads skipped")
        << QStringLiteral("1:R 379, 2:R 379, 3:W 378 FF, 4:R 378, 5:R 378, 6:W 378 01, 7:R 378, "
                          "2000000:R 379")
        << QStringLiteral("      1 R 0379 78\n"
                          "      3 W 0378 FF\n"
                          "      4 R 0378 FF\n"
                          "      6 W 0378 01\n"
                          "      7 R 0378 01\n");
}

void TestPortTrace::textTrace()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    TextTraceRig rig;
    QVERIFY(rig.opened);
    play(rig.io, &rig.now, script);
    // Closing first makes sure the comparison sees the whole trace and not a part the writer
    // thread has got to.
    rig.file.close();
    QCOMPARE(readAll(rig.path), expected);
}

// The rig stays open throughout; the file is read again and again until the line is there or 1000
// ms have passed.
void TestPortTrace::textTraceReachesDiskWithoutClose()
{
    TextTraceRig rig;
    QVERIFY(rig.opened);
    rig.now = 5;
    rig.io.write(0x378, 0x30);
    // The writer thread puts it on disk by itself, without a flush or close.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(rig.path), QStringLiteral("      5 W 0378 30\n"), 1000);
}

void TestPortTrace::latchMeaning_data()
{
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("clear display") << false << 0x01 << "instruction 01 clear display";
    // 0C is the display control bit 08 with 04 for display on; the bits 02 for the cursor and 01
    // for blinking are clear.
    QTest::newRow("display control")
        << false << 0x0C << "instruction 0C display on, cursor off, blink off";
    // The top bit marks the instruction and the other seven are the address: C0 less 80 is 40, in
    // hex.
    QTest::newRow("DDRAM address") << false << 0xC0 << "instruction C0 set DDRAM address 40";
    QTest::newRow("character") << true << 0x48 << "data 48 'H'";
}

void TestPortTrace::latchMeaning()
{
    QFETCH(bool, isData);
    QFETCH(int, value);
    QFETCH(QString, meaning);
    // describeLatch() is static and needs only the latch, so no port, file or trace is set up.
    const LatchWatcher::Latch latch{isData, std::uint8_t(value)};
    QCOMPARE(QString::fromStdString(TextTrace::describeLatch(latch)), meaning);
}

void TestPortTrace::vcdGolden()
{
    // Port 278 comes in after the header went out, so the header on disk is
    // completed at the end; 300 is on no port and 379 cannot be written.
    VcdTraceRig rig;
    QVERIFY(rig.opened);
    play(rig.io, &rig.now, TwoCycles + QStringLiteral(", 14:W 379 12, 15:W 278 FF, 15:W 300 01"));
    const QString golden = readAll(QStringLiteral(TAVELO_GOLDEN_DIR "/two-cycles.vcd"));
    // Without this check a missing golden file would show up only as a confusing difference in the
    // comparison below.
    QVERIFY(!golden.isEmpty());
    // The closing time 20 lies after the last access at 15.
    QCOMPARE(rig.finish(20), golden);
}

void TestPortTrace::vcdSeesReadsThatDiffer()
{
    // A real port can read back other than what was written (input lines,
    // bits that do not exist): the dump shows what the program saw.
    struct OddPort : SimulatedPortIo {
        std::uint8_t read(std::uint16_t address) override
        {
            // Sets the two top bits on reads of the control register only: 04 written reads back
            // as C4, which is 196.
            return address == 0x37A ? std::uint8_t(SimulatedPortIo::read(address) | 0xC0)
                                    : SimulatedPortIo::read(address);
        }
    } port;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.vcd"));
    TraceFile file;
    QVERIFY(file.open(path.toStdString(), nullptr));
    std::uint64_t now = 0;
    ObservedPortIo io(port, [&now] { return now; });
    VcdTrace trace(file, port, "d", "v");
    io.addObserver(&trace);
    // The read at 4 brings 196 and is dumped. The read at 5 brings the same value and the one at 6
    // an unchanged status, so neither adds a time or a value. E is set in both 04 and C4, so its
    // wire does not change again.
    play(io, &now, QStringLiteral("3:W 37A 04, 4:R 37A, 5:R 37A, 6:R 379"));
    file.close();
    const QString text = readAll(path);
    // Skips the five characters of "$end" and its line break, so that the text starts at "#3".
    // finish() is not called here, hence no closing time at the end.
    const QString changes = text.mid(text.indexOf(QStringLiteral("$end\n#3")) + 5);
    QCOMPARE(changes, QStringLiteral("#3\n1I\nr4 L\n#4\nr196 L\n"));
}

void TestPortTrace::vcdKeepsEveryChange_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("changes");
    // Three writes at time 3 are spread over 3, 4 and 5. Under one time stamp the rise and fall of
    // E would merge, and a viewer would show no pulse.
    QTest::newRow("E pulse and next byte within one microsecond")
        << QStringLiteral("3:W 37A 04, 3:W 37A 00, 3:W 378 01")
        << QStringLiteral("#3\n1I\nr4 L\n#4\n0I\nr0 L\n#5\n1A\nr1 K\n#9\n");
    // Time 0 belongs to the initial values, so the two writes move to 1 and 2.
    QTest::newRow("a change at time 0 comes after the initial values")
        << QStringLiteral("0:W 378 01, 0:W 37A 04")
        << QStringLiteral("#1\n1A\nr1 K\n#2\n1I\nr4 L\n#9\n");
    // The writes at 3 take 3, 4 and 5, so the one at 4 has to go to 6 to keep times rising. From 2
    // to 3 only D0 changes, which is why #5 has 1A and no line for B.
    QTest::newRow("later accesses wait for the moved time")
        << QStringLiteral("3:W 378 01, 3:W 378 02, 3:W 378 03, 4:W 37A 04")
        << QStringLiteral("#3\n1A\nr1 K\n#4\n0A\n1B\nr2 K\n#5\n1A\nr3 K\n#6\n1I\nr4 L\n#9\n");
}

void TestPortTrace::vcdKeepsEveryChange()
{
    QFETCH(QString, script);
    QFETCH(QString, changes);
    VcdTraceRig rig;
    QVERIFY(rig.opened);
    play(rig.io, &rig.now, script);
    const QString text = rig.finish(9);
    // Status is the last initial value, 78 in hex or 120; what follows it is the changes alone.
    // The closing #9 comes from finish(9).
    const QString initialEnd = QStringLiteral("r120 M\n$end\n");
    QVERIFY(text.contains(initialEnd));
    QCOMPARE(text.mid(text.indexOf(initialEnd) + initialEnd.size()), changes);
}

void TestPortTrace::vcdDeclaresUsedPortsOnly_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("variables");

    // Ten one-bit wires and three reals, in the order in which the dump declares them for a port.
    const QString port378 = QStringLiteral("wire 1 D0\nwire 1 D1\nwire 1 D2\nwire 1 D3\n"
                                           "wire 1 D4\nwire 1 D5\nwire 1 D6\nwire 1 D7\n"
                                           "wire 1 E\nwire 1 RS\n"
                                           "real 64 data\nreal 64 control\nreal 64 status");
    QTest::newRow("no access: no port") << QString() << QString();
    QTest::newRow("no port behind the address") << QStringLiteral("1:W 300 01") << QString();
    // The status register cannot be written, so such a write does not make its port a used one,
    // while a read of it does.
    QTest::newRow("a status write alone") << QStringLiteral("1:W 3BD 01") << QString();
    QTest::newRow("one port: plain names") << QStringLiteral("1:W 378 01, 2:R 379") << port378;
    QTest::newRow("a read that changes nothing still counts")
        << QStringLiteral("1:R 379") << port378;
    // The ports are declared by address, not by first use: 378 comes before 3BC although 3BE is
    // accessed first. The prefix goes in after the width, giving "wire 1 LPT378_D0".
    QTest::newRow("two ports: names carry the port")
        << QStringLiteral("1:R 3BE, 2:W 378 01")
        << QString(port378)
                   .replace(QStringLiteral(" 1 "), QStringLiteral(" 1 LPT378_"))
                   .replace(QStringLiteral(" 64 "), QStringLiteral(" 64 LPT378_")) +
               QLatin1Char('\n') +
               QString(port378)
                   .replace(QStringLiteral(" 1 "), QStringLiteral(" 1 LPT3BC_"))
                   .replace(QStringLiteral(" 64 "), QStringLiteral(" 64 LPT3BC_"));
}

void TestPortTrace::vcdDeclaresUsedPortsOnly()
{
    QFETCH(QString, script);
    QFETCH(QString, variables);
    VcdTraceRig rig;
    QVERIFY(rig.opened);
    // An empty script would still split into one empty step, and play() would then index parts
    // that do not exist.
    if (!script.isEmpty())
        play(rig.io, &rig.now, script);
    const QString text = rig.finish(9);
    QCOMPARE(declarations(text), variables);
    // The closing time is written even when no port was declared.
    QVERIFY(text.endsWith(QStringLiteral("#9\n")));
}

// Only the last extension decides, in either case of letters; "trace.vcd.txt" is a text trace.
void TestPortTrace::formatByFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vcd");
    QTest::newRow("vcd") << "trace.vcd" << true;
    QTest::newRow("upper-case VCD") << "TRACE.VCD" << true;
    QTest::newRow("text") << "trace.txt" << false;
    QTest::newRow("no extension") << "trace" << false;
    QTest::newRow("vcd inside the name") << "trace.vcd.txt" << false;
}

void TestPortTrace::formatByFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, vcd);
    WatchedPort watched;
    const QString path = watched.dir.filePath(name);
    PortTrace trace;
    std::string error;
    QVERIFY(trace.open(path.toStdString(), watched.io, "0.1.0", &error));
    watched.now = 42;
    watched.io.write(0x378, 0x41);
    trace.close();
    // Closed, the trace sees no more.
    watched.io.write(0x378, 0x42);
    const QString text = readAll(path);
    // 41 in hex has bits 0 and 6 set, so the wires A and G go high and the real becomes 65. That
    // change takes 42, the time still shown at closing, so the end mark comes at 43.
    if (vcd) {
        QVERIFY(text.startsWith(QStringLiteral("$date\n\t")));
        QVERIFY(text.contains(QStringLiteral("$version\n\tTavelo 0.1.0\n$end")));
        QVERIFY(text.endsWith(QStringLiteral("#42\n1A\n1G\nr65 K\n#43\n")));
    } else {
        QCOMPARE(text, QStringLiteral("     42 W 0378 41\n"));
    }
    QVERIFY(!trace.cutShort());
}

void TestPortTrace::unwritablePath()
{
    WatchedPort watched;
    PortTrace trace;
    std::string error;
    // A failed open() returns false, leaves the system's reason in error and the trace not open.
    QVERIFY(!trace.open("/nonexistent-dir/t.vcd", watched.io, "0.1.0", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No such file or directory"));
    QVERIFY(!trace.isOpen());
}

void TestPortTrace::failedWriteCutsTheTraceShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sizeLimit"); // 0: the name links to /dev/full
    QTest::addColumn<QString>("reason");
    // Every write to /dev/full fails for lack of space, so these rows fail from the first byte on.
    QTest::newRow("full device, text") << "t.txt" << 0 << "No space left on device";
    QTest::newRow("full device, vcd") << "t.vcd" << 0 << "No space left on device";
    // Three text lines fit (18 bytes each), the fourth does not.
    QTest::newRow("text that fills after a few records") << "t.txt" << 60 << "File too large";
    QTest::newRow("vcd that fills after its header") << "t.vcd" << 900 << "File too large";
}

void TestPortTrace::failedWriteCutsTheTraceShort()
{
    QFETCH(QString, name);
    QFETCH(int, sizeLimit);
    QFETCH(QString, reason);
    WatchedPort watched;
    const QString path = watched.dir.filePath(name);
    // Through a link, as the trace's format follows the name.
    if (sizeLimit == 0 && !QFile::link(QStringLiteral("/dev/full"), path))
        QSKIP("cannot link to /dev/full here");
    // Optional, because only some rows need the limit and it must be lifted before the test ends.
    std::optional<FileSizeLimit> limit;
    if (sizeLimit > 0)
        limit.emplace(rlim_t(sizeLimit));

    // Declared before the trace, and so destroyed after it, since its callback uses both the list
    // and the mutex.
    QStringList reports;
    std::mutex reportsMutex;
    PortTrace trace;
    std::string error;
    QVERIFY(trace.open(path.toStdString(), watched.io, "0.1.0", &error,
                       [&](const std::string &message) {
                           // The report may come from the writer thread while this thread is busy
                           // with the port, so the list is touched only under the lock.
                           std::lock_guard lock(reportsMutex);
                           reports << QString::fromStdString(message);
                       }));
    // Written in bursts, so that the writer thread meets the failure midway.
    for (int burst = 0; burst < 4; ++burst) {
        // Each burst makes 40 accesses, 160 in all, far more than either size limit holds. Odd
        // steps raise E and even ones drop it, so latched bytes are traced too.
        for (int i = 0; i < 20; ++i) {
            watched.now += 10;
            watched.io.write(0x378, std::uint8_t(0x30 + i));
            watched.io.write(0x37A, std::uint8_t(i & 1 ? 0x04 : 0x00));
        }
        QTest::qWait(60);
    }
    // The program goes on: the port still answers.
    watched.io.write(0x378, 0x5A);
    QCOMPARE(int(watched.io.read(0x378)), 0x5A);
    trace.close();
    // Lifted only after close(), or the last writes could succeed. The limit holds for the whole
    // process, the test's own output included, so it goes before the results are checked.
    limit.reset();

    QVERIFY(trace.cutShort());
    std::lock_guard lock(reportsMutex);
    // One report is expected however many accesses follow the failure.
    QCOMPARE(reports, QStringList{QStringLiteral("trace %1 cut short: %2").arg(path, reason)});
    // The file ends exactly at the limit: with 60 bytes, three lines take 54 and the first 6 bytes
    // of the fourth are still written.
    if (sizeLimit > 0)
        QCOMPARE(QFileInfo(path).size(), qint64(sizeLimit));
}

QTEST_GUILESS_MAIN(TestPortTrace)
#include "tst_porttrace.moc"
