#include "platform/DirectPortIo.h"
#include "sim/SimulatedPortIo.h"

#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// A data register that ignores what is written: a port in input mode, or
// lines held by something else.
struct StuckPort : PortIo {
    std::uint8_t value = 0x3C;
    int writes = 0;
    void write(std::uint16_t, std::uint8_t) override { ++writes; }
    std::uint8_t read(std::uint16_t) override { return value; }
};

} // namespace

class TestDirectPortIo : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void probeLeavesTheRegisterAsItWas();
    void unopenedTouchesNothing();
    void refusalFitsTheReason_data();
    void refusalFitsTheReason();
    void openRefused();
    void realPorts();
};

void TestDirectPortIo::answers_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("expected");
    QTest::newRow("simulated port at 0x378") << 0x378 << true;
    QTest::newRow("simulated port at 0x3BC") << 0x3BC << true;
    QTest::newRow("empty bus") << 0x300 << false;
}

void TestDirectPortIo::answers()
{
    QFETCH(int, base);
    QFETCH(bool, expected);
    SimulatedPortIo io;
    QCOMPARE(dataRegisterAnswers(io, std::uint16_t(base)), expected);
}

void TestDirectPortIo::probeLeavesTheRegisterAsItWas()
{
    SimulatedPortIo io;
    io.write(0x378, 0x42);
    io.write(0x37A, 0x04); // E high: a changing data byte must not be latched
    QVERIFY(dataRegisterAnswers(io, 0x378));
    QCOMPARE(int(io.read(0x378)), 0x42);
    QCOMPARE(int(io.read(0x37A)), 0x04);

    StuckPort stuck;
    QVERIFY(!dataRegisterAnswers(stuck, 0x378));
    QCOMPARE(stuck.writes, 2); // one pattern, then the byte put back
}

void TestDirectPortIo::unopenedTouchesNothing()
{
    // Without ioperm an inb would kill the process: never issue one.
    DirectPortIo io;
    io.write(0x378, 0x55);
    QCOMPARE(int(io.read(0x378)), 0xFF);
}

void TestDirectPortIo::refusalFitsTheReason_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("remedy"); // empty: the system's reason alone

    const QString privileges =
        QStringLiteral(" (direct port access needs root or the CAP_SYS_RAWIO capability)");
    // Root on a kernel without ioperm (many virtual machines, non-x86) must
    // not be told to become root.
    const QString unavailable = QStringLiteral(
        " (direct I/O is not available on this machine; use ppdev or the simulated port)");
    QTest::newRow("not permitted") << EPERM << privileges;
    QTest::newRow("access denied") << EACCES << privileges;
    QTest::newRow("no ioperm in this kernel") << ENOSYS << unavailable;
    QTest::newRow("ports out of the kernel's range") << EINVAL << unavailable;
    QTest::newRow("anything else") << EIO << QString();
}

void TestDirectPortIo::refusalFitsTheReason()
{
    QFETCH(int, error);
    QFETCH(QString, remedy);
    QCOMPARE(QString::fromStdString(DirectPortIo::refusal(error)),
             QStringLiteral("I/O ports 0x378, 0x278, 0x3BC: ") +
                 QString::fromLocal8Bit(std::strerror(error)) + remedy);
}

void TestDirectPortIo::openRefused()
{
    DirectPortIo io;
    std::string error;
    if (io.open(&error))
        QSKIP("this process may use direct port I/O, so the refusal cannot be seen");
    const QString text = QString::fromStdString(error);
    QVERIFY2(text.startsWith(QStringLiteral("I/O ports 0x378, 0x278, 0x3BC: ")), qPrintable(text));
#if defined(__x86_64__) || defined(__i386__)
    // Whatever this machine's reason, the line names a remedy that fits it.
    QStringList fitting;
    for (int reason : {EPERM, EACCES, ENOSYS, EINVAL})
        fitting << QString::fromStdString(DirectPortIo::refusal(reason));
    QVERIFY2(fitting.contains(text), qPrintable(text));
#else
    QVERIFY(text.endsWith(QStringLiteral("not supported on this architecture")));
#endif
}

void TestDirectPortIo::realPorts()
{
    const QByteArray base = qgetenv("TAVELO_TEST_DIRECT");
    if (base.isEmpty())
        QSKIP("set TAVELO_TEST_DIRECT to the base of a real port (e.g. 0x378) and run with "
              "CAP_SYS_RAWIO to exercise ioperm, inb and outb");
    bool ok = false;
    const std::uint16_t address = std::uint16_t(base.toUInt(&ok, 0));
    QVERIFY(ok);
    DirectPortIo io;
    std::string error;
    QVERIFY2(io.open(&error), error.c_str());
    QVERIFY(dataRegisterAnswers(io, address));
}

QTEST_GUILESS_MAIN(TestDirectPortIo)
#include "tst_directportio.moc"
