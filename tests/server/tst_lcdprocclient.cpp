#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The real system monitor client of Debian's lcdproc package against the
// program serving headless on the simulated module: its screens must land
// in display memory, and the client must see no error.
class TestLcdprocClient : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void screensOfTheSystemMonitorReachTheModule();

private:
    quint16 startServer();
    void startClient(quint16 port);
    // Whether a picture the server printed holds every text given.
    bool shown(const QStringList &texts);

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_client;
    QByteArray m_pictures;
};

void TestLcdprocClient::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("lcdproc")).isEmpty())
        QSKIP("the lcdproc client is not installed (Debian package lcdproc)");
    QVERIFY(m_dir.isValid());
    m_pictures.clear();
}

void TestLcdprocClient::cleanup()
{
    for (QProcess *process : {&m_client, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

quint16 TestLcdprocClient::startServer()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    m_server.setProcessEnvironment(environment);
    m_server.start(QStringLiteral(TAVELO_EXECUTABLE),
                   {QStringLiteral("--port=sim"), QStringLiteral("--serve=127.0.0.1:0"),
                    QStringLiteral("--headless"), QStringLiteral("--display=4x20"),
                    QStringLiteral("--delay=1")});
    const QRegularExpression serving(QStringLiteral("serving on 127\\.0\\.0\\.1:(\\d+)\n"));
    QByteArray said;
    QRegularExpressionMatch match;
    const bool heard = QTest::qWaitFor(
        [&] {
            said += m_server.readAllStandardError();
            match = serving.match(QString::fromUtf8(said));
            return match.hasMatch() || m_server.state() == QProcess::NotRunning;
        },
        20000);
    return heard && match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
}

void TestLcdprocClient::startClient(quint16 port)
{
    // Only the CPU and memory screens, in the foreground; the server as
    // options, which the client takes over its file's.
    const QString config = m_dir.filePath(QStringLiteral("lcdproc.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[lcdproc]\nForeground=true\nReportToSyslog=false\n"
               "[CPU]\nActive=true\n[Memory]\nActive=true\n"
               "[Iface]\nActive=false\n[Load]\nActive=false\n"
               "[TimeDate]\nActive=false\n[MiniClock]\nActive=false\n");
    file.close();
    m_client.start(QStringLiteral("lcdproc"),
                   {QStringLiteral("-c"), config, QStringLiteral("-s"), QStringLiteral("127.0.0.1"),
                    QStringLiteral("-p"), QString::number(port)});
    QVERIFY(m_client.waitForStarted());
}

bool TestLcdprocClient::shown(const QStringList &texts)
{
    m_pictures += m_server.readAllStandardOutput();
    // The server prints one picture after another, a blank line between.
    for (const QString &picture : QString::fromUtf8(m_pictures).split(QStringLiteral("\n\n"))) {
        if (std::all_of(texts.begin(), texts.end(),
                        [&picture](const QString &text) { return picture.contains(text); }))
            return true;
    }
    return false;
}

void TestLcdprocClient::screensOfTheSystemMonitorReachTheModule()
{
    const quint16 port = startServer();
    QVERIFY2(port != 0, m_server.readAllStandardError().constData());
    startClient(port);

    // Each screen is shown for its four seconds in turn.
    const QStringList cpu{QStringLiteral("CPU LOAD"), QStringLiteral("Usr"), QStringLiteral("Nice"),
                          QStringLiteral("Sys"), QStringLiteral("Idle")};
    const QStringList memory{QStringLiteral("MEM"), QStringLiteral("SWAP"), QStringLiteral("Totl"),
                             QStringLiteral("Free")};
    QVERIFY2(QTest::qWaitFor([&] { return shown(cpu); }, 30000), m_pictures.constData());
    QVERIFY2(QTest::qWaitFor([&] { return shown(memory); }, 30000), m_pictures.constData());

    // The client is still there and has said nothing about the server.
    QCOMPARE(m_client.state(), QProcess::Running);
    m_client.terminate();
    QVERIFY(m_client.waitForFinished(10000));
    const QByteArray clientSaid =
        m_client.readAllStandardError() + m_client.readAllStandardOutput();
    QVERIFY2(clientSaid.trimmed().isEmpty(), clientSaid.constData());

    m_server.terminate();
    QVERIFY(m_server.waitForFinished(10000));
    QCOMPARE(m_server.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_server.exitCode(), 0);
    const QByteArray serverSaid = m_server.readAllStandardError();
    QVERIFY2(serverSaid.trimmed().isEmpty(), serverSaid.constData());
}

QTEST_GUILESS_MAIN(TestLcdprocClient)
#include "tst_lcdprocclient.moc"
