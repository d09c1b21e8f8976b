#include "platform/DirectPortIo.h"
#include "platform/ParportList.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Whether this machine offers the program a real port, which a test must not
// drive unless told to.
bool realPortReachable()
{
    if (!listParports("/proc/sys/dev/parport").empty())
        return true;
    DirectPortIo direct;
    std::string error;
    return direct.open(&error);
}

struct Run {
    int exitCode = -1;
    QStringList errorLines;
};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void badInput_data();
    void badInput();
    void tracedRun_data();
    void tracedRun();

private:
    QProcess *start(const QStringList &arguments);
    Run finish(QProcess *process);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
};

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_process = std::make_unique<QProcess>();
}

QProcess *TestCommandLine::start(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps Qt's own complaint about a missing runtime directory off stderr.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
    m_process->setProcessEnvironment(environment);
    m_process->start(QStringLiteral(TAVELO_EXECUTABLE), arguments);
    return m_process.get();
}

Run TestCommandLine::finish(QProcess *process)
{
    Run run;
    if (!process->waitForFinished(30000))
        return run;
    run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    const QString text = QString::fromLocal8Bit(process->readAllStandardError());
    run.errorLines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

void TestCommandLine::badInput_data()
{
    // %1 is a temporary directory.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("needsNoRealPort");

    QTest::newRow("unknown backend")
        << QStringList{QStringLiteral("--port=lpt1")}
        << "tavelo: unknown port backend 'lpt1' (expected auto, sim, ppdev or direct)" << false;
    QTest::newRow("unknown character ROM")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--rom=A01")}
        << "tavelo: unknown character ROM 'A01' (expected A00 or A02)" << false;
    QTest::newRow("trace in a missing folder")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--trace=%1/no/t.vcd")}
        << "tavelo: cannot write trace %1/no/t.vcd: No such file or directory" << false;
    QTest::newRow("trace that is a folder, auto backend")
        << QStringList{QStringLiteral("--trace=%1")}
        << "tavelo: cannot write trace %1: Is a directory" << true;
    QTest::newRow("ppdev without a port")
        << QStringList{QStringLiteral("--port=ppdev")}
        << "tavelo: /proc/sys/dev/parport: no parallel port listed (load the parport_pc module: "
           "modprobe parport_pc)"
        << true;
}

void TestCommandLine::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(bool, needsNoRealPort);
    if (needsNoRealPort && realPortReachable())
        QSKIP("a real port is reachable here, and this case would open it");

    const QString dir = m_dir->path();
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), dir);
    const Run run = finish(start(arguments));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errorLines, QStringList{line.replace(QStringLiteral("%1"), dir)});
}

void TestCommandLine::tracedRun_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "t.txt"
                          << " W 037A 08  instruction 38 function set: 8-bit, 2 lines, 5x8\n";
    QTest::newRow("vcd") << "t.vcd"
                         << "$enddefinitions $end\n";
}

void TestCommandLine::tracedRun()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    if (realPortReachable())
        QSKIP("a real port is reachable here, and the automatic choice would drive it");

    // The default backend, and a clean quit on SIGTERM that completes the trace.
    const QString path = m_dir->filePath(fileName);
    QProcess *process = start({QStringLiteral("--trace=") + path});
    QVERIFY(process->waitForStarted());
    auto trace = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Start-up initialises the display: its last instruction turns it on.
    QTRY_VERIFY_WITH_TIMEOUT(trace().contains(QStringLiteral("instruction 0C")) ||
                                 trace().contains(QStringLiteral("b00001100 A")),
                             20000);
    process->terminate();
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 0);
    // The program's own last word is the backend it took; the platform
    // plugin may add warnings of its own.
    const QStringList ownLines =
        run.errorLines.filter(QRegularExpression(QStringLiteral("^tavelo: ")));
    QVERIFY(!ownLines.isEmpty());
    QVERIFY2(ownLines.constLast().startsWith(QStringLiteral("tavelo: port backend sim: ")),
             qPrintable(run.errorLines.join(QLatin1Char('\n'))));

    const QString text = trace();
    QVERIFY2(text.contains(expected), qPrintable(text));
    if (fileName.endsWith(QLatin1String(".vcd"))) {
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.constLast().startsWith(QLatin1Char('#')), qPrintable(lines.constLast()));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
