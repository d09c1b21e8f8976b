/*
 * Checks the I2C bus code for display backpacks against FakeI2cDev, which plays the i2c-dev nodes,
 * fails where a test tells it to and logs address sets, reads and writes. Tests add buses and
 * devices to the fake, pass fake.calls() to openI2cBackpackBus, I2cDevBus::open or listI2cBuses,
 * then compare results, error texts and the log. The log matters as much as the results: opening
 * and listing may only read, since a write would change a device's pins. The last test uses the
 * real system calls instead, and goes beyond a missing node only when an environment variable
 * names a bus.
 */
#include "FakeI2cDev.h"
#include "platform/I2cBuses.h"
#include "platform/I2cDevBus.h"

#include <QTest>

#include <array>
#include <cerrno>
#include <filesystem>

using Event = FakeI2cDev::Event;

namespace {

const std::string Bus1 = "/dev/i2c-1";

// Lists are compared as QStringList because Qt Test then names the first entry that differs.
QStringList toStringList(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << QString::fromStdString(line);
    return list;
}

} // namespace

class TestI2cDevBus : public QObject {
    Q_OBJECT

private slots:
    void openFailures_data();
    void openFailures();
    void openProbesByReading();
    void writeFailures_data();
    void writeFailures();
    void addressSetOncePerChange();
    void listTwoBuses();
    void listOddBuses();
    void listNoBus();
    void realBus();
};

// Each row stops the opening at one stage: the path's form, the open, setting the address or the
// probing read. The opens column says whether the node was tried at all; it is false only for
// paths refused by their form.
void TestI2cDevBus::openFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("openErrno");
    QTest::addColumn<int>("setAddressErrno");
    QTest::addColumn<bool>("heldByDriver");
    QTest::addColumn<int>("readErrno");
    QTest::addColumn<int>("absentErrno");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("error");

    // Adapters report a missing device with different errno values, so three rows share this text.
    // Other read errors are put down to the bus and not to the address.
    const QString noAnswer =
        "no device answers at 0x27 on /dev/i2c-1; backpacks are usually at 0x27 or 0x3F";
    // A device stands at 0x27 on /dev/i2c-1 unless absentErrno is set.
    QTest::newRow("a file that is not an i2c-dev node")
        << "/etc/passwd" << 0 << 0 << false << 0 << 0 << false
        << "/etc/passwd: an I2C bus is given as i2c:/dev/i2c-N";
    // The start of the path is that of a valid node, so the whole of it has to be checked and not
    // just the prefix.
    QTest::newRow("a path that climbs out of /dev")
        << "/dev/i2c-1/../sda" << 0 << 0 << false << 0 << 0 << false
        << "/dev/i2c-1/../sda: an I2C bus is given as i2c:/dev/i2c-N";
    QTest::newRow("no number") << "/dev/i2c-" << 0 << 0 << false << 0 << 0 << false
                               << "/dev/i2c-: an I2C bus is given as i2c:/dev/i2c-N";
    // The form is right, so the open is attempted and counted, and fails because the fake has no
    // bus 7.
    QTest::newRow("no such bus") << "/dev/i2c-7" << 0 << 0 << false << 0 << 0 << true
                                 << "/dev/i2c-7: no such I2C bus (--list-ports lists them)";
    QTest::newRow("permission denied")
        << "/dev/i2c-1" << EACCES << 0 << false << 0 << 0 << true
        << "/dev/i2c-1: permission denied; add yourself to the i2c group (sudo adduser $USER "
           "i2c, then log in again) or give the device a udev rule";
    QTest::newRow("node of another driver")
        << "/dev/i2c-1" << 0 << ENOTTY << false << 0 << 0 << true
        << "/dev/i2c-1: not an I2C bus (Inappropriate ioctl for device)";
    QTest::newRow("address refused by the driver")
        << "/dev/i2c-1" << 0 << EINVAL << false << 0 << 0 << true
        << "/dev/i2c-1: not an I2C bus (Invalid argument)";
    // Kept apart from other refusals of the address: here the bus is fine and the error names the
    // address in use.
    QTest::newRow("address held by a kernel driver")
        << "/dev/i2c-1" << 0 << 0 << true << 0 << 0 << true
        << "/dev/i2c-1: 0x27 is in use by a kernel driver";
    QTest::newRow("nothing answers: ENXIO")
        << "/dev/i2c-1" << 0 << 0 << false << 0 << ENXIO << true << noAnswer;
    QTest::newRow("nothing answers: EREMOTEIO")
        << "/dev/i2c-1" << 0 << 0 << false << 0 << EREMOTEIO << true << noAnswer;
    QTest::newRow("nothing answers: EIO")
        << "/dev/i2c-1" << 0 << 0 << false << 0 << EIO << true << noAnswer;
    // The device is present here and the read itself fails, so the message gives the system's
    // reason and not the hint about backpack addresses.
    QTest::newRow("adapter unplugged")
        << "/dev/i2c-1" << 0 << 0 << false << ENODEV << 0 << true << "/dev/i2c-1: No such device";
    QTest::newRow("adapter without plain I2C reads")
        << "/dev/i2c-1" << 0 << 0 << false << EOPNOTSUPP << 0 << true
        << "/dev/i2c-1: Operation not supported";
}

void TestI2cDevBus::openFailures()
{
    QFETCH(QString, path);
    QFETCH(int, openErrno);
    QFETCH(int, setAddressErrno);
    QFETCH(bool, heldByDriver);
    QFETCH(int, readErrno);
    QFETCH(int, absentErrno);
    QFETCH(bool, opens);
    QFETCH(QString, error);

    FakeI2cDev fake;
    FakeI2cDev::Bus &bus = fake.addBus(Bus1);
    bus.openErrno = openErrno;
    bus.setAddressErrno = setAddressErrno;
    bus.readErrno = readErrno;
    if (heldByDriver)
        bus.heldByDriver.insert(0x27);
    // Either there is no device at 0x27 and reading there fails with the chosen errno, or there is
    // one, so that only the row's own fault can stop the opening.
    if (absentErrno)
        bus.absentErrno = absentErrno;
    else
        bus.devices[0x27] = 0xFF;

    const OpenedI2cBus opened = openI2cBackpackBus(path.toStdString(), 0x27, fake.calls());
    QVERIFY(!opened.bus);
    QCOMPARE(QString::fromStdString(opened.error), error);
    // A path refused by its form must not reach the open call at all.
    QCOMPARE(fake.opens.size(), std::size_t(opens ? 1 : 0));
    // Failures after the open, such as a refused address or an unanswered read, must close the
    // descriptor again.
    QCOMPARE(fake.openCount(), 0);
    for (const Event &event : fake.events)
        QVERIFY(event.kind != Event::Write);
}

void TestI2cDevBus::openProbesByReading()
{
    FakeI2cDev fake;
    // A value other than 0xFF, so that pins reset to all high by the probe would be noticed below.
    fake.addBus(Bus1).devices[0x27] = 0xA5;
    OpenedI2cBus opened = openI2cBackpackBus(Bus1, 0x27, fake.calls());
    QVERIFY2(opened.bus, opened.error.c_str());
    QCOMPARE(QString::fromStdString(opened.bus->name()), QString::fromStdString(Bus1));
    // One byte read, the pins left as they were, the descriptor read-write.
    const std::vector<Event> probe{{Event::SetAddress, Bus1, 0x27, {}},
                                   {Event::Read, Bus1, 0x27, {0xA5}}};
    QVERIFY(fake.events == probe);
    QCOMPARE(int(fake.bus(Bus1).devices[0x27]), 0xA5);

    // The address the probe set serves the first write.
    const std::array<std::uint8_t, 2> bytes{0x0C, 0x08};
    QCOMPARE(opened.bus->write(0x27, bytes), I2cBus::Result::Written);
    // Address set, read, write: three events, so the write did not set the address a second time.
    QCOMPARE(fake.events.size(), std::size_t(3));
    QVERIFY((fake.events.back() == Event{Event::Write, Bus1, 0x27, {0x0C, 0x08}}));

    opened.bus.reset();
    QCOMPARE(fake.openCount(), 0);
}

// The failing write is the second one on a bus that opened well. A shortWrite of -1 means no short
// write. NoAnswer stands for a device that is silent, Failed for trouble with the bus or the
// request.
void TestI2cDevBus::writeFailures_data()
{
    QTest::addColumn<int>("writeErrno");
    QTest::addColumn<int>("shortWrite");
    QTest::addColumn<int>("address");
    QTest::addColumn<I2cBus::Result>("result");
    QTest::addColumn<QString>("error");

    using R = I2cBus::Result;
    const QString noAnswer = "no device answers at 0x27 on /dev/i2c-1";
    QTest::newRow("ENXIO: no answer") << ENXIO << -1 << 0x27 << R::NoAnswer << noAnswer;
    QTest::newRow("EREMOTEIO: no answer") << EREMOTEIO << -1 << 0x27 << R::NoAnswer << noAnswer;
    QTest::newRow("EIO: no answer") << EIO << -1 << 0x27 << R::NoAnswer << noAnswer;
    // No errno is injected: the only device is at 0x27, so 0x26 stays silent by itself and the
    // message must name the address written to.
    QTest::newRow("nothing at the address")
        << 0 << -1 << 0x26 << R::NoAnswer << "no device answers at 0x26 on /dev/i2c-1";
    QTest::newRow("adapter unplugged")
        << ENODEV << -1 << 0x27 << R::Failed << "/dev/i2c-1: No such device";
    QTest::newRow("adapter shut down")
        << ESHUTDOWN << -1 << 0x27 << R::Failed
        << "/dev/i2c-1: Cannot send after transport endpoint shutdown";
    QTest::newRow("bus stuck") << ETIMEDOUT << -1 << 0x27 << R::Failed
                               << "/dev/i2c-1: Connection timed out";
    // The write reports no error but takes only 1 of the 3 bytes, which must still count as a
    // failure.
    QTest::newRow("short write") << 0 << 1 << 0x27 << R::Failed
                                 << "/dev/i2c-1: the adapter sent 1 of 3 bytes to 0x27";
    // The highest 7-bit address is 0x7F, so 0x80 is the first one refused.
    QTest::newRow("address beyond 7 bits")
        << 0 << -1 << 0x80 << R::Failed << "/dev/i2c-1: 0x80 is not a 7-bit I2C address";
}

void TestI2cDevBus::writeFailures()
{
    QFETCH(int, writeErrno);
    QFETCH(int, shortWrite);
    QFETCH(int, address);
    QFETCH(I2cBus::Result, result);
    QFETCH(QString, error);

    FakeI2cDev fake;
    FakeI2cDev::Bus &bus = fake.addBus(Bus1);
    bus.devices[0x27] = 0xFF;
    // The probe reads; the failure hits the second write.
    bus.writeErrno = writeErrno;
    // The first write must succeed so that the empty lastError() after it can be checked before
    // the failure fills it.
    bus.writesBeforeError = 1;
    OpenedI2cBus opened = openI2cBackpackBus(Bus1, 0x27, fake.calls());
    QVERIFY2(opened.bus, opened.error.c_str());
    const std::array<std::uint8_t, 3> bytes{0x34, 0x30, 0x34};
    QCOMPARE(opened.bus->write(0x27, bytes), I2cBus::Result::Written);
    QCOMPARE(QString::fromStdString(opened.bus->lastError()), QString());

    // Set only now, since it would have cut the first write short as well.
    bus.shortWrite = shortWrite;
    QCOMPARE(opened.bus->write(std::uint8_t(address), bytes), result);
    QCOMPARE(QString::fromStdString(opened.bus->lastError()), error);
}

// Setting the address costs a system call, so the bus remembers the last one and sets it only when
// it changes. The writes go to 0x27 twice, 0x3F, the refused 0x20, 0x3F again and 0x27, and the
// log must show four address sets for the five writes that succeed.
void TestI2cDevBus::addressSetOncePerChange()
{
    FakeI2cDev fake;
    FakeI2cDev::Bus &bus = fake.addBus(Bus1);
    bus.devices[0x27] = 0xFF;
    bus.devices[0x3F] = 0xFF;
    bus.heldByDriver.insert(0x20);
    int error = 0;
    // Opened directly, without the backpack probe, so the log starts empty and the first write has
    // to set its own address.
    const std::unique_ptr<I2cDevBus> i2c = I2cDevBus::open(Bus1, fake.calls(), &error);
    QVERIFY(i2c);

    using R = I2cBus::Result;
    const std::vector<std::uint8_t> three{1, 2, 3}, one{4}, two{5, 6};
    QCOMPARE(i2c->write(0x27, three), R::Written);
    QCOMPARE(i2c->write(0x27, one), R::Written);
    QCOMPARE(i2c->write(0x3F, two), R::Written);
    // A kernel driver holds 0x20, so the address is refused and no bytes are sent; the expected
    // log has no entry for this attempt.
    QCOMPARE(i2c->write(0x20, one), R::Failed);
    // Nothing is known of the address after a refused set: set it again.
    QCOMPARE(i2c->write(0x3F, one), R::Written);
    QCOMPARE(i2c->write(0x27, one), R::Written);

    const std::vector<Event> expected{
        {Event::SetAddress, Bus1, 0x27, {}}, {Event::Write, Bus1, 0x27, three},
        {Event::Write, Bus1, 0x27, one},     {Event::SetAddress, Bus1, 0x3F, {}},
        {Event::Write, Bus1, 0x3F, two},     {Event::SetAddress, Bus1, 0x3F, {}},
        {Event::Write, Bus1, 0x3F, one},     {Event::SetAddress, Bus1, 0x27, {}},
        {Event::Write, Bus1, 0x27, one},
    };
    // Comparing the sizes first keeps the index in the loop within both lists.
    QCOMPARE(fake.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(fake.events[i] == expected[i], std::to_string(i).c_str());
    QCOMPARE(int(bus.devices[0x27]), 4);
}

// One bus with a backpack and one that may not be opened: the second keeps its line in the list
// and gives the reason there.
void TestI2cDevBus::listTwoBuses()
{
    FakeI2cDev fake;
    fake.addBus("/dev/i2c-1", "bcm2835 (i2c@7e804000)").devices[0x27] = 0xFF;
    fake.addBus("/dev/i2c-2", "MCP2221 usb-i2c bridge").openErrno = EACCES;

    QCOMPARE(toStringList(listI2cBuses(fake.calls())),
             QStringList({"i2c:/dev/i2c-1  bcm2835 (i2c@7e804000)  backpack at 0x27",
                          "i2c:/dev/i2c-2  MCP2221 usb-i2c bridge  permission denied; add "
                          "yourself to the i2c group (sudo adduser $USER i2c, then log in "
                          "again) or give the device a udev rule"}));
    QCOMPARE(fake.openCount(), 0);
    // Read-only, and only the backpack ranges.
    int reads = 0;
    for (const Event &event : fake.events) {
        QVERIFY(event.kind != Event::Write);
        // Together the two checks leave 0x20 to 0x27 and 0x38 to 0x3F. They cover address sets as
        // well as reads, so other devices on the bus are not even addressed.
        QVERIFY(event.address >= 0x20 && event.address <= 0x3F);
        QVERIFY(event.address <= 0x27 || event.address >= 0x38);
        reads += event.kind == Event::Read;
    }
    // The one read logged is that of the device at 0x27.
    QCOMPARE(reads, 1);
}

void TestI2cDevBus::listOddBuses()
{
    FakeI2cDev fake;
    // By number, not by name; a device outside the ranges is not looked for.
    FakeI2cDev::Bus &several = fake.addBus("/dev/i2c-10", "CH341 I2C");
    // 0x20 and 0x3F are the outer ends of the two ranges and must both be found; 0x50 lies outside
    // and must not be listed.
    several.devices = {{0x20, 0xFF}, {0x3F, 0xFF}, {0x50, 0xFF}};
    // A held address is neither a backpack nor an error for the whole bus: it is noted after the
    // addresses that answered.
    several.heldByDriver = {0x38};
    // An error that does not mean silence is shown as a failed probe, so that it is not mistaken
    // for an empty bus.
    fake.addBus("/dev/i2c-2", "SMBus I801 adapter at efa0").readErrno = EOPNOTSUPP;
    fake.addBus("/dev/i2c-3").absentErrno = EREMOTEIO;
    fake.addBus("/dev/i2c-4").openErrno = EBUSY;
    // Without a number after the dash it is not a bus, so it is left out of the list.
    fake.addBus("/dev/i2c-x");

    QCOMPARE(toStringList(listI2cBuses(fake.calls())),
             QStringList({"i2c:/dev/i2c-2  SMBus I801 adapter at efa0  probe failed: Operation "
                          "not supported",
                          "i2c:/dev/i2c-3  no backpack answers",
                          "i2c:/dev/i2c-4  Device or resource busy",
                          "i2c:/dev/i2c-10  CH341 I2C  backpacks at 0x20, 0x3F; 0x38 is in use "
                          "by a kernel driver"}));
    QCOMPARE(fake.openCount(), 0);
    for (const Event &event : fake.events)
        QVERIFY(event.kind != Event::Write);
}

void TestI2cDevBus::listNoBus()
{
    FakeI2cDev fake;
    QCOMPARE(toStringList(listI2cBuses(fake.calls())),
             QStringList({"none: no /dev/i2c-N (load the i2c-dev module: modprobe i2c-dev)"}));
}

// The check of a missing node runs on any machine lacking that node; the rest is skipped unless
// TAVELO_TEST_I2C is set. The bus named there must be listed and readable, but need not have a
// backpack on it.
void TestI2cDevBus::realBus()
{
    // The real calls: a missing node is told as such.
    const std::string missing = "/dev/i2c-99999";
    if (!std::filesystem::exists(missing)) {
        const OpenedI2cBus opened = openI2cBackpackBus(missing, 0x27);
        QCOMPARE(QString::fromStdString(opened.error),
                 QString::fromStdString(missing) + ": no such I2C bus (--list-ports lists them)");
    }

    const QByteArray path = qgetenv("TAVELO_TEST_I2C");
    if (path.isEmpty())
        QSKIP("set TAVELO_TEST_I2C to an I2C bus (e.g. /dev/i2c-1) to probe its backpack "
              "addresses by reading");
    // The two spaces that end the path in a listing are part of the match; without them /dev/i2c-1
    // would also match the line of /dev/i2c-10.
    const QString line = QStringLiteral("i2c:") + QString::fromLatin1(path) + QStringLiteral("  ");
    bool listed = false;
    for (const std::string &text : listI2cBuses()) {
        const QString item = QString::fromStdString(text);
        qInfo("%s", text.c_str());
        if (item.startsWith(line)) {
            listed = true;
            QVERIFY2(!item.contains(QStringLiteral("probe failed")), text.c_str());
            QVERIFY2(!item.contains(QStringLiteral("permission denied")), text.c_str());
        }
    }
    // Fails when the path given names no bus in the list, which the loop alone would pass over in
    // silence.
    QVERIFY(listed);
}

QTEST_GUILESS_MAIN(TestI2cDevBus)
#include "tst_i2cdevbus.moc"
