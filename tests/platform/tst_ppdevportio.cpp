/*
 * Checks PpdevPortIo from outside: the hint it picks for an errno, the message a failed open
 * leaves, how an object without a port answers, and, on request, a real port. The failure cases
 * build a small proc and dev tree in a temporary directory and point Paths at it, so they need
 * neither hardware nor kernel modules. Only the last test drives pins, and it skips itself unless
 * an environment variable names a device.
 */
#include "platform/ParportList.h"
#include "platform/PpdevPortIo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestPpdevPortIo : public QObject {
    Q_OBJECT

private slots:
    void hint_data();
    void hint();
    void openFailures_data();
    void openFailures();
    void unclaimedAddresses();
    void realDevice();
};

void TestPpdevPortIo::hint_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("claiming");
    QTest::addColumn<QString>("hint");
    QTest::newRow("open denied") << EACCES << false << "add your user to the group lp";
    QTest::newRow("no device node") << ENOENT << false << "load the ppdev module: modprobe ppdev";
    QTest::newRow("no driver behind the node")
        << ENXIO << false << "load the ppdev module: modprobe ppdev";
    // The same ENXIO as in the row above, but with claiming true: the node did open, so the advice
    // turns from loading ppdev to freeing the port.
    QTest::newRow("claim refused: lp holds the port")
        << ENXIO << true << "another driver or program holds the port; unload lp with rmmod lp";
    QTest::newRow("claim busy")
        << EBUSY << true << "another driver or program holds the port; unload lp with rmmod lp";
    QTest::newRow("other reasons get none") << EIO << true << "";
}

void TestPpdevPortIo::hint()
{
    QFETCH(int, error);
    QFETCH(bool, claiming);
    QFETCH(QString, hint);
    QCOMPARE(QString::fromStdString(PpdevPortIo::hint(error, claiming)), hint);
}

void TestPpdevPortIo::openFailures_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("deviceExists");
    QTest::addColumn<QString>("error");
    // %1 is the temporary directory.
    QTest::newRow("no port listed")
        << false << false
        << "%1/proc: no parallel port listed (load the parport_pc module: modprobe parport_pc)";
    QTest::newRow("device node missing")
        << true << false
        << "%1/dev/parport0: No such file or directory (load the ppdev module: modprobe ppdev)";
    // A plain file opens but cannot be claimed.
    QTest::newRow("not a ppdev device")
        << true << true << "%1/dev/parport0: Inappropriate ioctl for device";
}

void TestPpdevPortIo::openFailures()
{
    QFETCH(bool, listed);
    QFETCH(bool, deviceExists);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("proc")));
    QVERIFY(root.mkpath(QStringLiteral("dev")));
    if (listed) {
        QVERIFY(root.mkpath(QStringLiteral("proc/parport0")));
        QFile base(root.filePath(QStringLiteral("proc/parport0/base-addr")));
        QVERIFY(base.open(QIODevice::WriteOnly));
        // Two decimal addresses with a tab between them: 888 is 0x378 and 1912 is 0x778.
        base.write("888\t1912\n");
    }
    if (deviceExists) {
        QFile device(root.filePath(QStringLiteral("dev/parport0")));
        QVERIFY(device.open(QIODevice::WriteOnly));
    }

    PpdevPortIo io;
    PpdevPortIo::Paths paths;
    paths.procRoot = root.filePath(QStringLiteral("proc")).toStdString();
    // The prefix stops before the port number, so entry 0 gives dev/parport0, the file made above.
    paths.devicePrefix = root.filePath(QStringLiteral("dev/parport")).toStdString();
    std::string reason;
    std::vector<std::string> notes;
    QVERIFY(!io.open(paths, &reason, &notes));
    QCOMPARE(QString::fromStdString(reason), error.arg(dir.path()));
    // A failed open reports through the reason alone; the notes stay empty.
    QVERIFY(notes.empty());
}

void TestPpdevPortIo::unclaimedAddresses()
{
    // Nothing claimed: every address reads as an empty bus and writes vanish.
    PpdevPortIo io;
    io.write(0x378, 0x55);
    QCOMPARE(int(io.read(0x378)), 0xFF);
    QCOMPARE(int(io.read(0x37A)), 0xFF);
}

void TestPpdevPortIo::realDevice()
{
    const QByteArray device = qgetenv("TAVELO_TEST_PPDEV");
    if (device.isEmpty())
        QSKIP("set TAVELO_TEST_PPDEV to a parallel port device (e.g. /dev/parport0) whose "
              "pins may be driven, to exercise the ppdev calls");

    PpdevPortIo io;
    const PpdevPortIo::Paths paths;
    std::string reason;
    std::vector<std::string> notes;
    // This opens the default paths, not the device named in the variable, so the description must
    // then confirm that the named device is the one in use.
    QVERIFY2(io.open(paths, &reason, &notes), reason.c_str());
    QVERIFY2(QString::fromStdString(io.description()).contains(QString::fromLatin1(device)),
             io.description().c_str());

    // Zero means not found. The match compares whole path strings, so the variable has to spell
    // the device as the default prefix plus the number. The check after the loop stops the test
    // before a write could go to address 0.
    std::uint16_t base = 0;
    for (const ParportEntry &entry : listParports(paths.procRoot)) {
        if (paths.devicePrefix + std::to_string(entry.number) == device.toStdString())
            base = entry.base;
    }
    QVERIFY(base != 0);

    // 0x55 and 0xAA are complements, so every data line is seen both high and low; 0x00 comes last
    // and leaves them low.
    for (std::uint8_t pattern : {0x55, 0xAA, 0x00}) {
        io.write(base, pattern);
        QCOMPARE(int(io.read(base)), int(pattern));
    }
    // The four output lines and the direction bit are writable, nothing else.
    // E (bit 2) stays low, so an LCD on the port latches nothing.
    io.write(base + 2, 0xFA);
    QCOMPARE(int(io.read(base + 2)), 0x2A);
    io.write(base + 2, 0x00);
    QCOMPARE(int(io.read(base + 2)), 0x00);
    io.read(base + 1); // the status register reads whatever the pins say
}

QTEST_GUILESS_MAIN(TestPpdevPortIo)
#include "tst_ppdevportio.moc"
