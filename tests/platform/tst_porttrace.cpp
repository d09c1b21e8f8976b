/*
 * Checks the two records of port traffic, a text trace and a VCD dump, and the choice between them
 * by file name. Scripts of timed accesses are played through a tracing port that sits on a
 * simulated one; the test sets the clock, so the resulting file can be compared character by
 * character. Trace text goes through a TraceFile, which a separate thread writes to disk, so most
 * tests close it before they read the result.
 */
#include "platform/PortTrace.h"
#include "platform/SimulatedPortIo.h"
#include "platform/TraceFile.h"
#include "platform/TracingPortIo.h"
#include "platform/VcdTracingPortIo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty string as an empty file, so a caller that must
// tell them apart needs a check of its own.
QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// "t:W 378 38" writes, "t:R 379" reads, at time t (microseconds).
void play(PortIo &io, std::uint64_t *now, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char(','))) {
        // "5:W 378 38" becomes 5, W, 378 and 38. The time is decimal, address and value are
        // hexadecimal, and a read has no fourth part.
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

// A text trace into a temporary file, on a simulated port, at times the test sets.
struct TextTraceRig {
    // The order of the members matters, as they are initialized from top to bottom: path needs
    // dir, opened needs path and file, and io needs port and file. Destruction runs backwards, so
    // io goes before the file and port it refers to.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("t.txt"));
    std::uint64_t now = 0;
    SimulatedPortIo port;
    TraceFile file;
    bool opened = file.open(path.toStdString(), nullptr);
    // The lambda reads now through the rig's address at each call, so a time set by the test
    // counts from the next access on.
    TracingPortIo io{port, file, [this] { return now; }};
};

} // namespace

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
    void formatByFileName_data();
    void formatByFileName();
    void unwritablePath();
};

void TestPortTrace::textTrace_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // In this script a byte is latched when 37A loses bit 2: 0C to 08 at time 7, and 04 to 00 at
    // time 14. Bit 3 tells the kind, set in 08 for instruction 38 and clear in 00 for data 41. The
    // meaning is added to the line of that write.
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
    // In the second script the reads at 2, 5 and 2000000 leave no line, since each repeats the
    // last value read from its own address. The read at 7 is kept because 378 now answers 01
    // instead of FF.
    play(rig.io, &rig.now, script);
    // Closing first puts the remaining lines on disk; a read before that could miss what the
    // writer thread still holds.
    rig.file.close();
    QCOMPARE(readAll(rig.path), expected);
}

void TestPortTrace::textTraceReachesDiskWithoutClose()
{
    TextTraceRig rig;
    QVERIFY(rig.opened);
    // The rig stays open from here to the end of the test; the file is read again and again until
    // the line appears or 1000 ms have passed.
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
    QTest::newRow("display control")
        << false << 0x0C << "instruction 0C display on, cursor off, blink off";
    // The top bit marks the instruction and the lower seven bits are the address: C0 without 80
    // leaves 40.
    QTest::newRow("DDRAM address") << false << 0xC0 << "instruction C0 set DDRAM address 40";
    QTest::newRow("character") << true << 0x48 << "data 48 'H'";
}

void TestPortTrace::latchMeaning()
{
    QFETCH(bool, isData);
    QFETCH(int, value);
    QFETCH(QString, meaning);
    const LatchWatcher::Latch latch{isData, std::uint8_t(value)};
    QCOMPARE(QString::fromStdString(TracingPortIo::describeLatch(latch)), meaning);
}

void TestPortTrace::vcdGolden()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.vcd"));
    std::uint64_t now = 0;
    SimulatedPortIo port;
    TraceFile file;
    QVERIFY(file.open(path.toStdString(), nullptr));
    {
        // Date and version are passed in as fixed texts, since a real date would make the dump
        // differ from the golden file on each run.
        VcdTracingPortIo io(
            port, file, [&now] { return now; }, "Tue Dec 15 13:09:51 2026", "Tavelo 0.1.0");
        // The added writes go to the status address and to two addresses that the cycles do not
        // use, so the golden file also fixes how the dump treats those.
        play(io, &now, TwoCycles + QStringLiteral(", 14:W 379 12, 15:W 278 FF, 15:W 300 01"));
        // The clock moves past the last access, at 15, before finish() is called. The block then
        // ends io while the file is still open, so nothing it writes can come after the close.
        now = 20;
        io.finish();
    }
    file.close();
    const QString golden = readAll(QStringLiteral(TAVELO_GOLDEN_DIR "/two-cycles.vcd"));
    // Without this check a missing golden file and an empty trace would compare as equal.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readAll(path), golden);
}

void TestPortTrace::vcdSeesReadsThatDiffer()
{
    // A real port can read back other than what was written (input lines,
    // bits that do not exist): the dump shows what the program saw.
    struct OddPort : SimulatedPortIo {
        std::uint8_t read(std::uint16_t address) override
        {
            // Reads of 37A get the two top bits set: after a write of 04 the answer is C4. The
            // base class is named in the call because a plain read() would call this override
            // again without end.
            return address == 0x37A ? std::uint8_t(SimulatedPortIo::read(address) | 0xC0)
                                    : SimulatedPortIo::read(address);
        }
    } port;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.vcd"));
    TraceFile file;
    QVERIFY(file.open(path.toStdString(), nullptr));
    std::uint64_t now = 0;
    VcdTracingPortIo io(
        port, file, [&now] { return now; }, "d", "v");
    play(io, &now, QStringLiteral("3:W 37A 04, 4:R 37A, 5:R 37A, 6:R 379"));
    file.close();
    const QString text = readAll(path);
    // The search finds the end of the starting values, followed by the first time mark. Adding 5
    // skips "$end" and its line break, so the text kept begins with "#3".
    const QString changes = text.mid(text.indexOf(QStringLiteral("$end\n#3")) + 5);
    // The read at 4 shows C4 where 04 was written, so the register changes again. The read at 5
    // brings the same value and the one at 6 brings nothing new, so neither gets a time mark.
    QCOMPARE(changes, QStringLiteral("#3\n1J\nb00000100 L\n#4\nb11000100 L\n"));
}

void TestPortTrace::formatByFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vcd");
    QTest::newRow("vcd") << "trace.vcd" << true;
    // Only the last extension decides, whatever its case: TRACE.VCD is a dump, while trace.vcd.txt
    // is text.
    QTest::newRow("upper-case VCD") << "TRACE.VCD" << true;
    QTest::newRow("text") << "trace.txt" << false;
    QTest::newRow("no extension") << "trace" << false;
    QTest::newRow("vcd inside the name") << "trace.vcd.txt" << false;
}

void TestPortTrace::formatByFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, vcd);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    SimulatedPortIo port;
    std::uint64_t now = 0;
    PortTrace trace;
    std::string error;
    QVERIFY(trace.open(
        path.toStdString(), port, [&now] { return now; }, "0.1.0", &error));
    now = 42;
    trace.io()->write(0x378, 0x41);
    trace.close();
    const QString text = readAll(path);
    if (vcd) {
        QVERIFY(text.startsWith(QStringLiteral("$date\n\t")));
        QVERIFY(text.contains(QStringLiteral("$version\n\tTavelo 0.1.0\n$end")));
        // 41 is 01000001 in binary. The closing mark, 43, lies one past the only write although
        // the clock still stands at 42, so the last values last for a visible time.
        QVERIFY(text.endsWith(QStringLiteral("#42\nb01000001 A\n1B\n1H\n#43\n")));
    } else {
        QCOMPARE(text, QStringLiteral("     42 W 0378 41\n"));
    }
}

void TestPortTrace::unwritablePath()
{
    SimulatedPortIo port;
    PortTrace trace;
    std::string error;
    // The directory does not exist, so opening fails; the caller gets the system's own reason
    // through error, and io() stays null.
    QVERIFY(!trace.open(
        "/nonexistent-dir/t.vcd", port, [] { return 0; }, "0.1.0", &error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No such file or directory"));
    QCOMPARE(trace.io(), nullptr);
}

QTEST_GUILESS_MAIN(TestPortTrace)
#include "tst_porttrace.moc"
