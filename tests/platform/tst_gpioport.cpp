/*
 * Checks GPIO wiring text and the port that plays parallel-port registers onto GPIO lines, with
 * FakeGpio in place of a chip. The first tests turn text into a GpioLines map; later ones hand a
 * map and fake.calls() to openGpioPort, write register values to the port it returns and compare
 * the fake's log of requests, sets, releases and waits. Errors are compared as whole strings, so
 * their wording and pin order are pinned too. A test that opens a port declares its FakeGpio
 * first, because the port still releases and closes through it when destroyed.
 */
#include "FakeGpio.h"
#include "Wirings.h"
#include "platform/GpioChips.h"
#include "platform/ParallelPort.h"

#include <QTest>

#include <cerrno>

using Event = FakeGpio::Event;

namespace {

const std::string Chip0 = "/dev/gpiochip0";
constexpr std::uint16_t DataAddress = ParallelPort::DefaultBase + ParallelPort::Data;
constexpr std::uint16_t ControlAddress = ParallelPort::DefaultBase + ParallelPort::Control;

// "rs=1 e=1": each set's changes by the module's pin names.
QStringList changesByName(const FakeGpio &fake, const GpioLines &lines)
{
    // One string stands for one set, so the list shows which lines moved together as well as the
    // order of the sets: RS raised before E gives two strings, "rs=1" and "e=1", never "rs=1 e=1".
    QStringList sets;
    for (const auto &changed : fake.changes()) {
        QStringList names;
        for (const auto &[line, level] : changed) {
            // The map is searched by line number. The parser refuses two pins on one line, so a
            // parsed map yields at most one name per changed line; a line missing from the map
            // would add no name.
            for (const GpioLines::Pin &pin : lines.pins()) {
                if (unsigned(pin.line) == line)
                    names
                        << QStringLiteral("%1=%2").arg(QString::fromStdString(pin.name)).arg(level);
            }
        }
        sets << names.join(QLatin1Char(' '));
    }
    return sets;
}

} // namespace

class TestGpioPort : public QObject {
    Q_OBJECT

private slots:
    void parseLines_data();
    void parseLines();
    void missingLines();
    void openFailures_data();
    void openFailures();
    void requestsOutputsAndReleasesAtClose();
    void writesFollowTheRegisters_data();
    void writesFollowTheRegisters();
    void waitsForTheWriteTiming_data();
    void waitsForTheWriteTiming();
    void lostLinesAreReportedOnceAndTakenAgain();
    void listChips();
};

// Pins the text does not name keep their defaults, so a row's text is an edit of the common wiring
// and not a whole map.
void TestGpioPort::parseLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines"); // all lines, or the error
    QTest::addColumn<bool>("eightData");

    const QString common = "rs=25,e=24,d4=23,d5=17,d6=18,d7=22";
    QTest::newRow("nothing: the common Raspberry Pi wiring") << "" << common << false;
    QTest::newRow("one pin moved") << "e=5"
                                   << "rs=25,e=5,d4=23,d5=17,d6=18,d7=22" << false;
    // R/W is printed between E and D4. mid(11) cuts the 11 characters of "rs=25,e=24," off the
    // common text, so the rest starts at d4=23.
    QTest::newRow("R/W on a line") << "rw=4"
                                   << "rs=25,e=24,rw=4," + common.mid(11) << false;
    // Entries apply from left to right, and an empty value takes R/W off its line again. A
    // required pin cannot be dropped this way: see "e=" below.
    QTest::newRow("R/W given, then dropped") << "rw=4,rw=" << common << false;
    QTest::newRow("eight data lines")
        << "d0=5,d1=6,d2=13,d3=19"
        << "rs=25,e=24,d0=5,d1=6,d2=13,d3=19,d4=23,d5=17,d6=18,d7=22" << true;
    QTest::newRow("no such pin") << "x=3"
                                 << "'x=3' is not PIN=LINE with PIN one of rs, e, rw, d0 to d7 "
                                    "(as in rs=25,e=24,d4=23)"
                                 << false;
    QTest::newRow("no value") << "rs"
                              << "'rs' is not PIN=LINE with PIN one of rs, e, rw, d0 to d7 (as "
                                 "in rs=25,e=24,d4=23)"
                              << false;
    // The comma leaves an empty last entry, which is refused, although a wholly empty text stands
    // for the default wiring.
    QTest::newRow("a trailing comma")
        << "rs=5,"
        << "'' is not PIN=LINE with PIN one of rs, e, rw, d0 to d7 (as in rs=25,e=24,d4=23)"
        << false;
    QTest::newRow("a required pin dropped") << "e="
                                            << "'e=': a line is a number from 0 to 9999" << false;
    QTest::newRow("not a number") << "d4=x"
                                  << "'d4=x': a line is a number from 0 to 9999" << false;
    QTest::newRow("negative") << "d4=-1"
                              << "'d4=-1': a line is a number from 0 to 9999" << false;
    // One past the highest number accepted, 9999.
    QTest::newRow("too large") << "d4=10000"
                               << "'d4=10000': a line is a number from 0 to 9999" << false;
    QTest::newRow("two pins on one line") << "e=25"
                                          << "rs and e are both on line 25" << false;
    QTest::newRow("a moved pin onto a default one") << "d0=22"
                                                    << "d0 and d7 are both on line 22" << false;
}

void TestGpioPort::parseLines()
{
    QFETCH(QString, text);
    QFETCH(QString, lines);
    QFETCH(bool, eightData);

    std::string error;
    const auto parsed = parseGpioLines(text.toStdString(), &error);
    // The lines column holds the map printed back when parsing succeeds and the error when it
    // fails, so a row that succeeds where it should fail shows up as a text mismatch.
    QCOMPARE(QString::fromStdString(parsed ? gpioLinesText(*parsed) : error), lines);
    if (parsed)
        QCOMPARE(parsed->eightDataLines(), eightData);
}

void TestGpioPort::missingLines()
{
    QCOMPARE(missingGpioLines(GpioLines(), false), std::string());
    QCOMPARE(missingGpioLines(linesOf("d0=5,d1=6,d2=13,d3=19"), true), std::string());
    // Only d1 has a line, so the message names the other three of d0 to d3.
    QCOMPARE(missingGpioLines(linesOf("d1=6"), true),
             std::string("the 8-bit wiring needs lines for d0 to d3 as well; --gpio does not "
                         "name d0, d2, d3 (as in --gpio=d0=5,d1=6,d2=13,d3=19)"));
}

// Each row breaks one thing on the way to an open port: the path, the open, a line's number, a
// line's holder or the final request. Zero in an errno column means that step is left to succeed.
void TestGpioPort::openFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("openErrno");
    QTest::addColumn<int>("heldLine"); // -1: none
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("requestErrno");
    QTest::addColumn<QString>("error");

    // /dev/gpiochip0 has 54 lines.
    QTest::newRow("a file that is not a chip's node")
        << "/etc/passwd"
        << "" << 0 << -1 << "" << 0 << "/etc/passwd: a GPIO chip is given as gpio:/dev/gpiochipN";
    // The path starts like a chip's node, so checking the prefix alone would let it through.
    QTest::newRow("a path that climbs out of /dev")
        << "/dev/gpiochip0/../sda"
        << "" << 0 << -1 << "" << 0
        << "/dev/gpiochip0/../sda: a GPIO chip is given as gpio:/dev/gpiochipN";
    QTest::newRow("no such chip") << "/dev/gpiochip9"
                                  << "" << 0 << -1 << "" << 0
                                  << "no GPIO chip /dev/gpiochip9 (--list-ports lists them)";
    QTest::newRow("permission denied")
        << "/dev/gpiochip0"
        << "" << EACCES << -1 << "" << 0
        << "/dev/gpiochip0: permission denied; add yourself to the gpio group (sudo adduser "
           "$USER gpio, then log in again)";
    QTest::newRow("a device of another kind")
        << "/dev/gpiochip0"
        << "" << ENOTTY << -1 << "" << 0 << "/dev/gpiochip0: not a GPIO chip";
    // Lines count from 0, so 54 is the first number beyond a chip of 54 lines.
    QTest::newRow("a line the chip does not have")
        << "/dev/gpiochip0"
        << "d7=54" << 0 << -1 << "" << 0
        << "/dev/gpiochip0 has 54 lines (0 to 53): d7=54 is not one of them";
    QTest::newRow("a line another program holds")
        << "/dev/gpiochip0"
        << "" << 0 << 18 << "spi0 CS0" << 0
        << "/dev/gpiochip0: line 18 (d6) is in use by \"spi0 CS0\"";
    QTest::newRow("a line held under no name")
        << "/dev/gpiochip0"
        << "" << 0 << 25 << "" << 0
        << "/dev/gpiochip0: line 25 (rs) is in use by another program or a kernel driver";
    // No line is marked as held, so there is no holder to name; the error falls back to the
    // system's reason and lists all the lines asked for.
    QTest::newRow("busy, its holder gone by the time it is asked")
        << "/dev/gpiochip0"
        << "" << 0 << -1 << "" << EBUSY
        << "/dev/gpiochip0: cannot take the lines rs=25,e=24,d4=23,d5=17,d6=18,d7=22: Device or "
           "resource busy";
    // EPERM from the request gives the same advice as EACCES from the open.
    QTest::newRow("request refused")
        << "/dev/gpiochip0"
        << "" << 0 << -1 << "" << EPERM
        << "/dev/gpiochip0: permission denied; add yourself to the gpio group (sudo adduser "
           "$USER gpio, then log in again)";
}

void TestGpioPort::openFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, lines);
    QFETCH(int, openErrno);
    QFETCH(int, heldLine);
    QFETCH(QString, holder);
    QFETCH(int, requestErrno);
    QFETCH(QString, error);

    FakeGpio fake;
    FakeGpio::Chip &chip = fake.addChip(Chip0, "pinctrl-bcm2711", 54);
    chip.openErrno = openErrno;
    chip.requestErrno = requestErrno;
    if (heldLine >= 0)
        chip.held[unsigned(heldLine)] = holder.toStdString();

    const OpenedGpioPort opened =
        openGpioPort(path.toStdString(), linesOf(qPrintable(lines)), fake.calls());
    QVERIFY(!opened.io);
    QCOMPARE(QString::fromStdString(opened.error), error);
    // Nothing was set, nothing is held, every chip opened is closed again.
    for (const Event &event : fake.events)
        QVERIFY(event.kind == Event::Close);
    QCOMPARE(fake.openCount, 0);
}

void TestGpioPort::requestsOutputsAndReleasesAtClose()
{
    FakeGpio fake;
    fake.addChip(Chip0, "pinctrl-bcm2711");
    OpenedGpioPort opened = openGpioPort(Chip0, linesOf("rw=4"), fake.calls());
    QVERIFY2(opened.io, opened.error.c_str());
    QCOMPARE(opened.io->description(),
             std::string("/dev/gpiochip0 (pinctrl-bcm2711), rs=25,e=24,rw=4,d4=23,d5=17,d6=18,"
                         "d7=22"));
    QCOMPARE(fake.consumer, std::string("tavelo"));
    // The order of the request is the order of the pins in the description, with R/W third. The
    // levels in the log follow the same order.
    QCOMPARE(fake.requested, (std::vector<unsigned>{25, 24, 4, 23, 17, 18, 22}));
    QCOMPARE(fake.events.size(), std::size_t(1));
    QCOMPARE(fake.events[0].kind, Event::Request);
    // The request itself carries the starting levels, all seven low, so no separate set is needed
    // after it.
    QCOMPARE(fake.events[0].levels, std::vector<int>(7, 0));

    // Destroying the port gives the lines back before closing the chip, and sets nothing on the
    // way out.
    opened.io.reset();
    QCOMPARE(fake.events.size(), std::size_t(3));
    QCOMPARE(fake.events[1].kind, Event::Release);
    QCOMPARE(fake.events[2].kind, Event::Close);
    QCOMPARE(fake.openCount, 0);
}

// Each row writes registers to a freshly opened port and lists the sets that must follow. A set
// holds only the lines whose level changes, and one register write may need none, one or two sets.
void TestGpioPort::writesFollowTheRegisters_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QList<int>>("writes"); // address offset << 8 | value
    QTest::addColumn<QStringList>("sets");

    // Packs a register offset and a byte into one int; the test takes them apart again with a
    // shift by 8 and a cast to 8 bits.
    auto data = [](int value) { return ParallelPort::Data << 8 | value; };
    auto control = [](int value) { return ParallelPort::Control << 8 | value; };
    auto status = [](int value) { return ParallelPort::Status << 8 | value; };

    // The lines start low: RS low is control bit 3 set; R/W never moves.
    QTest::newRow("data bits on the lines that have one")
        << "rw=4" << QList<int>{data(0x5A)} << QStringList{"d4=1 d6=1"};
    // 0x0F has only bits 0 to 3, which have no lines here; 0x08 keeps RS and E low as they
    // started; a write to the status register moves nothing.
    QTest::newRow("a byte that moves no line sets nothing")
        << "" << QList<int>{data(0x0F), control(0x08), status(0xFF)} << QStringList{};
    QTest::newRow("all eight data lines")
        << "d0=5,d1=6,d2=13,d3=19" << QList<int>{data(0x81)} << QStringList{"d0=1 d7=1"};
    // 0x00 clears bit 3, so the inverted RS goes high; 0x04 then sets bit 2 and raises E alone.
    QTest::newRow("E and RS from the control register, RS inverted")
        << "" << QList<int>{control(0x00), control(0x04), control(0x00)}
        << QStringList{"rs=1", "e=1", "e=0"};
    // Both lines change in each of these writes, yet they must not move in one set: RS has to be
    // stable around the E pulse. So two writes give four sets, RS first on the way up and E first
    // on the way down.
    QTest::newRow("RS set up before E rises, and held after E falls")
        << "" << QList<int>{control(0x04), control(0x08)}
        << QStringList{"rs=1", "e=1", "e=0", "rs=0"};
    // 0x0C raises E while bit 3 holds RS low, so E moves alone. 0xF0 then moves four data lines
    // together in a single set.
    QTest::newRow("data that moves while E is high, and after it falls")
        << "" << QList<int>{control(0x0C), data(0xF0), control(0x08), data(0x00)}
        << QStringList{"e=1", "d4=1 d5=1 d6=1 d7=1", "e=0", "d4=0 d5=0 d6=0 d7=0"};
}

void TestGpioPort::writesFollowTheRegisters()
{
    QFETCH(QString, lines);
    QFETCH(QList<int>, writes);
    QFETCH(QStringList, sets);

    FakeGpio fake;
    fake.addChip(Chip0);
    const GpioLines map = linesOf(qPrintable(lines));
    OpenedGpioPort opened = openGpioPort(Chip0, map, fake.calls());
    QVERIFY2(opened.io, opened.error.c_str());
    for (const int write : writes)
        opened.io->write(std::uint16_t(ParallelPort::DefaultBase + (write >> 8)),
                         std::uint8_t(write));
    QCOMPARE(changesByName(fake, map), sets);
    // Its registers read back as written; the status lines as nothing drives them.
    const int last = writes.constLast();
    // Data and control must return the whole byte written, even bits that have no line: 0x5A reads
    // back as 0x5A with only d4 to d7 wired. Status is left out because writing 0xFF to it does
    // not change what it reads.
    if ((last >> 8) != ParallelPort::Status)
        QCOMPARE(opened.io->read(std::uint16_t(ParallelPort::DefaultBase + (last >> 8))),
                 std::uint8_t(last));
    QCOMPARE(opened.io->read(ParallelPort::DefaultBase + ParallelPort::Status), std::uint8_t(0x78));
}

// callNs is how long the fake makes a call last; waits are the nanoseconds the port asks to wait,
// in order.
void TestGpioPort::waitsForTheWriteTiming_data()
{
    QTest::addColumn<qint64>("callNs");
    QTest::addColumn<QList<qint64>>("waits");

    // RS set up before E rises, E high, data held after E falls, then E's
    // cycle from rise to rise.
    QTest::newRow("lines that change at once wait the datasheet's widths")
        << qint64(0) << QList<qint64>{200, 450, 20, 530};
    // A line changes somewhere inside its call: the margins count from the
    // end of one call to the start of the next, however long calls take.
    QTest::newRow("calls slower than E's cycle: set-up, pulse and hold are still waited")
        << qint64(1500) << QList<qint64>{200, 450, 20, 200};
}

void TestGpioPort::waitsForTheWriteTiming()
{
    QFETCH(qint64, callNs);
    QFETCH(QList<qint64>, waits);

    FakeGpio fake;
    fake.addChip(Chip0);
    fake.callNs = callNs;
    OpenedGpioPort opened = openGpioPort(Chip0, GpioLines(), fake.calls());
    QVERIFY2(opened.io, opened.error.c_str());
    // A data cycle, then the next byte's data as soon as E has fallen, and
    // E raised again at once.
    opened.io->write(DataAddress, 0x41);
    // Bit 3 is clear, so RS rises first, then comes the 200 ns set-up wait, then E rises.
    opened.io->write(ControlAddress, 0x04);
    opened.io->write(ControlAddress, 0x00);
    opened.io->write(DataAddress, 0x10);
    // With instant calls, 450 + 20 = 470 ns have passed since E last rose, so 530 more complete a
    // 1000 ns cycle and cover the 200 ns data set-up as well. With calls of 1500 ns the cycle is
    // long over and only the set-up of 200 remains.
    opened.io->write(ControlAddress, 0x04);
    QCOMPARE(QList<qint64>(fake.waits.begin(), fake.waits.end()), waits);
}

void TestGpioPort::lostLinesAreReportedOnceAndTakenAgain()
{
    FakeGpio fake;
    FakeGpio::Chip &chip = fake.addChip(Chip0);
    chip.setErrno = ENODEV;
    // Lets the first set through, so the failure strikes a port that has already worked.
    chip.setsBeforeError = 1;
    OpenedGpioPort opened = openGpioPort(Chip0, GpioLines(), fake.calls());
    QVERIFY2(opened.io, opened.error.c_str());
    QStringList reports;
    opened.io->setFailureReport(
        [&reports](const std::string &message) { reports << QString::fromStdString(message); });

    opened.io->write(DataAddress, 0x10); // set
    opened.io->write(DataAddress, 0x20); // fails
    opened.io->write(DataAddress, 0x40); // not even tried
    QCOMPARE(reports, QStringList{"/dev/gpiochip0: the GPIO lines cannot be set: No such device"});
    QCOMPARE(fake.changes().size(), std::size_t(1));

    // Chosen again, the lines are set whole as the registers stand.
    chip.setErrno = 0;
    // The registers kept following the writes while the lines were lost: the last byte was 0x40,
    // so of rs, e, d4, d5, d6, d7 only d6 comes back high. The set for 0x20 is not replayed.
    opened.io->portChosen();
    QCOMPARE(fake.changes().size(), std::size_t(2));
    QCOMPARE(fake.events.back().levels, (std::vector<int>{0, 0, 0, 0, 1, 0}));
    QCOMPARE(reports.size(), 1);
}

// Chips are added out of order to show that the list sorts by number: sorted as text, gpiochip10
// would come before gpiochip2.
void TestGpioPort::listChips()
{
    FakeGpio fake;
    QCOMPARE(listGpioChips(fake.calls()), std::vector<std::string>{"none: no /dev/gpiochipN"});
    // With no label the entry goes straight to the count, and one line is written in the singular.
    fake.addChip("/dev/gpiochip10", "", 1);
    fake.addChip("/dev/gpiochip1", "raspberrypi-exp-gpio", 8);
    fake.addChip(Chip0, "pinctrl-bcm2711", 58);
    // A chip that cannot be opened stays in the list, with the reason in place of its label and
    // line count.
    fake.addChip("/dev/gpiochip2").openErrno = EACCES;
    // The name does not have the form gpiochipN, so it must not appear.
    fake.addChip("/dev/gpio-other");
    QCOMPARE(listGpioChips(fake.calls()),
             (std::vector<std::string>{
                 "gpio:/dev/gpiochip0  pinctrl-bcm2711, 58 lines",
                 "gpio:/dev/gpiochip1  raspberrypi-exp-gpio, 8 lines",
                 "gpio:/dev/gpiochip2  permission denied; add yourself to the gpio group (sudo "
                 "adduser $USER gpio, then log in again)",
                 "gpio:/dev/gpiochip10  1 line",
             }));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGpioPort)
#include "tst_gpioport.moc"
