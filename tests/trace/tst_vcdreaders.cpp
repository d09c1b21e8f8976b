#include "SimulatedModuleRig.h"
#include "trace/TraceFile.h"
#include "trace/VcdTrace.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The start-up initialisation as a VCD at path, paced by the link's own
// pauses of 10 ms on a clock that only they move, then a data write with no
// pause at all: a decoder clocked on E shows a word only once the next edge
// comes.
bool writeStartUpTrace(const QString &path)
{
    SimulatedModuleRig rig;
    rig.nowUs = 1000;
    TraceFile file;
    if (!file.open(path.toStdString(), nullptr))
        return false;
    VcdTrace trace(file, rig.io, "Tue Dec 15 13:09:51 2026", "Tavelo 0.1.0");
    rig.observed.addObserver(&trace);
    rig.link.SetPortBase(0x378);
    rig.link.setDelayMs(10);
    rig.link.InitializeDisplay(InitVariant::StartUp);
    rig.link.cycles().data('A');
    trace.finish(rig.nowUs + 1000);
    file.close();
    std::string error;
    return trace.completeHeader(path.toStdString(), &error) && !file.failed();
}

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish");
        return result;
    }
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class TestVcdReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void logicAnalyserDecodesTheInitialisation();
    void waveformViewerConverts();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestVcdReaders::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("startup.vcd"));
    QVERIFY(writeStartUpTrace(m_path));
}

void TestVcdReaders::logicAnalyserDecodesTheInitialisation()
{
    const QString sigrok = QStandardPaths::findExecutable(QStringLiteral("sigrok-cli"));
    if (sigrok.isEmpty())
        QSKIP("sigrok-cli is not installed (scripts/install-deps installs it)");
    // The parallel decoder clocked on E's falling edge, where the module
    // takes the byte.
    QString decoder = QStringLiteral("parallel:clk=E:clock_edge=falling");
    for (int bit = 0; bit < 8; ++bit)
        decoder += QStringLiteral(":d%1=D%1").arg(bit);
    const Run result = run(sigrok, {QStringLiteral("-i"), m_path, QStringLiteral("-P"), decoder,
                                    QStringLiteral("-A"), QStringLiteral("parallel=items")});
    // Debian 12's sigrok-cli aborts in Python's shutdown after it has
    // printed everything, so its exit status says nothing about the file.
    QStringList bytes;
    for (const QString &line : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("parallel-1: ")))
            bytes << line.mid(12).toUpper();
    }
    QVERIFY2(!bytes.isEmpty(), qPrintable(result.err.left(2000)));
    QCOMPARE(bytes.join(QLatin1Char(' ')), QStringLiteral("30 30 30 38 08 01 06 0C"));
}

void TestVcdReaders::waveformViewerConverts()
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("vcd2fst"));
    if (converter.isEmpty())
        QSKIP("vcd2fst (GTKWave) is not installed (scripts/install-deps installs it)");
    const QString fst = m_dir.filePath(QStringLiteral("startup.fst"));
    const Run result = run(converter, {m_path, fst});
    QVERIFY2(result.status == QProcess::NormalExit && result.exitCode == 0,
             qPrintable(result.err.left(2000)));
    QVERIFY(QFileInfo(fst).size() > 0);
}

QTEST_GUILESS_MAIN(TestVcdReaders)
#include "tst_vcdreaders.moc"
