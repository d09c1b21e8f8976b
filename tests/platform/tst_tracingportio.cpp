/*
 * Checks the text that TracingPortIo writes to a TraceFile while it passes reads and writes on to
 * a simulated port. The clock is a function handed to the tracer, so the tests choose the time
 * stamps and can compare the file exactly.
 */
#include "platform/SimulatedPortIo.h"
#include "platform/TraceFile.h"
#include "platform/TracingPortIo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTracingPortIo : public QObject {
    Q_OBJECT

private slots:
    void textTrace();
    void flushedWithoutClose();
};

void TestTracingPortIo::textTrace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    std::uint64_t now = 10234;
    SimulatedPortIo port;
    TraceFile file;
    QVERIFY(file.open(path.toStdString(), nullptr));
    TracingPortIo io(port, file, [&now] { return now; });

    io.write(0x37A, 0x0C);
    // The lambda holds now by reference, so this assignment alone changes the stamp of the lines
    // that follow.
    now = 2000000;
    QCOMPARE(int(io.read(0x379)), 0x78);
    QCOMPARE(int(io.read(0x379)), 0x78); // unchanged: not traced again
    io.write(0x378, 0xFF);
    QCOMPARE(int(io.read(0x378)), 0xFF);
    QCOMPARE(int(io.read(0x378)), 0xFF);
    // The new value makes the next read differ from the last traced one, so that read gets a line
    // again.
    io.write(0x378, 0x01);
    QCOMPARE(int(io.read(0x378)), 0x01);
    // Lines are written by another thread, so the file is closed before it is read back.
    file.close();

    QFile trace(path);
    QVERIFY(trace.open(QIODevice::ReadOnly));
    // Stamps are right-aligned in seven columns, hence two blanks before 10234.
    QCOMPARE(QString::fromLatin1(trace.readAll()), QStringLiteral("  10234 W 037A 0C\n"
                                                                  "2000000 R 0379 78\n"
                                                                  "2000000 W 0378 FF\n"
                                                                  "2000000 R 0378 FF\n"
                                                                  "2000000 W 0378 01\n"
                                                                  "2000000 R 0378 01\n"));
}

void TestTracingPortIo::flushedWithoutClose()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    SimulatedPortIo port;
    TraceFile file;
    QVERIFY(file.open(path.toStdString(), nullptr));
    TracingPortIo io(port, file, [] { return 5; });
    // Makes one line of 18 bytes: seven for the padded stamp, ten for " W 0378 30" and one for the
    // line end.
    io.write(0x378, 0x30);
    // The writer thread puts it on disk by itself, without a flush or close.
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(path).size(), qint64(18), 1000);
}

QTEST_GUILESS_MAIN(TestTracingPortIo)
#include "tst_tracingportio.moc"
