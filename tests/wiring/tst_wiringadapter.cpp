/*
 * Checks byte for byte what the wiring adapter makes of the link's port writes: nibbles on the
 * parallel port, expander bytes on I2C, or the same writes unchanged in 8 bits. Port, bus and
 * pauses share one log, so a single line of text also shows their order. The traffic depends on
 * what went before, such as the last RS level or a run of function sets, so a row may send a
 * script first and drop it from the log. The later tests make the bus fail and expect one report,
 * then silence until the port is chosen again.
 */
#include "BusLog.h"
#include "FakeI2cDev.h"
#include "RecordingPortIo.h"
#include "SendScript.h"
#include "Wirings.h"
#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "platform/I2cBuses.h"
#include "platform/ObservedPortIo.h"
#include "wiring/WiringAdapter.h"

#include <QTest>

namespace {

// An I2C bus that logs each write as "I2C 27 49 4D 49" among the port's
// writes and the pauses, and fails on the write the test says.
class LoggingBus : public I2cBus {
public:
    explicit LoggingBus(BusLog &log)
        : m_log(log)
    {}

    Result write(std::uint8_t address, std::span<const std::uint8_t> bytes) override
    {
        // A failed attempt is logged without its bytes but still leaves an entry, so a test can
        // count the attempts.
        if (answer != Result::Written) {
            m_log.append(QStringLiteral("I2C %1 unanswered").arg(address, 2, 16, QLatin1Char('0')));
            return answer;
        }
        QString entry = QStringLiteral("I2C %1").arg(address, 2, 16, QLatin1Char('0'));
        for (const std::uint8_t byte : bytes)
            entry += QStringLiteral(" %1").arg(byte, 2, 16, QLatin1Char('0'));
        m_log.append(entry.toUpper());
        return Result::Written;
    }
    std::string name() const override { return "/dev/i2c-1"; }

    // Holds for every write until the test sets another answer.
    Result answer = Result::Written;

private:
    BusLog &m_log;
};

// The program's link over the adapter over a logging port and bus; pauses,
// the adapter's and the link's, are logged and take no time.
struct WiringRig {
    explicit WiringRig(const ModuleWiring &wiring)
    {
        adapter.setWiring(wiring);
        // Each reading is one second after the last, so the link's clock never stands still.
        link.setClock([this] { return m_userTimeUs += 1'000'000; });
        link.SetPortBase(ParallelPort::DefaultBase);
        // Whatever setting up has logged is dropped; the tests begin with an empty log.
        log.clear();
    }

    // Declared first, because the port, the bus and both pause functions refer to it.
    BusLog log;
    RecordingPortIo port{log};
    LoggingBus bus{log};
    WiringAdapter adapter{
        &port, &bus, [this](std::chrono::microseconds us) { log.append(BusLog::pauseEntry(us)); }};
    // A fixed time will do, as the tests here read the log and not the observed times.
    ObservedPortIo observed{adapter, [] { return std::uint64_t(0); }};
    LcdLink link{observed, [this](std::chrono::microseconds us, const ProgramEnding &) {
                     log.append(BusLog::pauseEntry(us));
                 }};

    // "D41 I01": data and instruction bytes through the link's cycles.
    void send(const QString &script) { sendScript(link, script); }

private:
    std::uint64_t m_userTimeUs = 0;
};

} // namespace

class TestWiringAdapter : public QObject {
    Q_OBJECT

private slots:
    void wireTraffic_data();
    void wireTraffic();
    void eightBitPassesEveryAccess();
    void dataRegisterReadsBackTheProgramsByte();
    void backpackBacklight();
    void lostBackpackIsReportedOnceAndRetried();
    void backpackOnI2cDev_data();
    void backpackOnI2cDev();
};

void TestWiringAdapter::wireTraffic_data()
{
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QString>("before"); // sent first, not logged
    QTest::addColumn<QString>("sent");
    // W is a port write, with 378 the data register and 37A the control register; P is a pause.
    // The low nibble is copied onto D7-D4 while D3-D0 stay, so 41 becomes 11, and the last write
    // puts the program's byte back.
    QTest::addColumn<QString>("expected");

    // Data: control 04 raises E, 00 drops it; an instruction 0C and 08. The
    // port starts with RS high: a first instruction sets it low with E low.
    QTest::newRow("4-bit: a character, then its low nibble on D7-D4")
        << "4bit"
        << ""
        << "D41"
        << "W 378 41 | W 37A 04 | W 37A 00 | W 378 11 | W 37A 04 | W 37A 00 | W 378 41";
    // The port starts with RS high: the first instruction moves it, before E.
    QTest::newRow("4-bit: an instruction, RS set up before E")
        << "4bit"
        << ""
        << "I01"
        << "W 378 01 | W 37A 08 | W 37A 0C | W 37A 08 | W 378 11 | W 37A 0C | W 37A 08 | W 378 01";
    // Three strobes with 0x38 bring the module to 8 bits from any state. 0x28 then switches it to
    // 4 bits, and the function set itself follows in halves with DL cleared: 28, then its low
    // nibble as 88.
    QTest::newRow("4-bit: the first function set resynchronises, then goes as 4 bits")
        << "4bit"
        << ""
        << "I38"
        << "W 378 38 | W 37A 08 | W 37A 0C | W 37A 08 | P 4100us | W 37A 0C | W 37A 08 | P 100us | "
           "W 37A 0C | W 37A 08 | P 100us | W 378 28 | W 37A 0C | W 37A 08 | P 100us | "
           "W 37A 0C | W 37A 08 | W 378 88 | W 37A 0C | W 37A 08 | W 378 38";
    // The I30 before has already gone through the long sequence, so this one is just two nibbles
    // without pauses. RS is still low and is not written again.
    QTest::newRow("4-bit: a function set later in a run has DL cleared on the strobe")
        << "4bit"
        << "I30"
        << "I38"
        << "W 378 38 | W 378 28 | W 37A 0C | W 37A 08 | W 378 88 | W 37A 0C | W 37A 08 | "
           "W 378 38";
    // The long sequence starts over after I08. 0x28 has DL clear, so the port must show 0x38 for
    // the three strobes that ask for 8 bits; the last write puts 28 back.
    QTest::newRow("4-bit: another instruction ends the run")
        << "4bit"
        << "I30 I08"
        << "I28"
        << "W 378 28 | W 378 38 | W 37A 0C | W 37A 08 | P 4100us | W 37A 0C | W 37A 08 | "
           "P 100us | W 37A 0C | W 37A 08 | P 100us | W 378 28 | W 37A 0C | W 37A 08 | "
           "P 100us | W 37A 0C | W 37A 08 | W 378 88 | W 37A 0C | W 37A 08 | W 378 28";

    // Backpack, common map: P0 RS, P2 E, P3 backlight, P4-P7 DB4-DB7.
    QTest::newRow("backpack: first a busy-flag read, then a character, RS set up before E")
        << "i2c"
        << ""
        << "D41"
        << "I2C 27 0E 0A 49 4D 49 1D 19";
    // RS is already high, so no byte goes ahead of the strobe. 4D is the nibble 4 with backlight,
    // E and RS, and 49 the same with E low; 2D 29 carry the nibble 2.
    QTest::newRow("backpack: the same RS again, four bytes") << "i2c"
                                                             << "D41"
                                                             << "D42"
                                                             << "I2C 27 4D 49 2D 29";
    // 08 lowers RS while E is low and already holds the nibble 0. Then 0C 08 strobe it and 1C 18
    // strobe the nibble 1.
    QTest::newRow("backpack: RS changes, one byte with E low first") << "i2c"
                                                                     << "D41"
                                                                     << "I01"
                                                                     << "I2C 27 08 0C 08 1C 18";
    // The first I30 gives the whole sequence and then itself with DL cleared, 0x20, as 2C 28 0C
    // 08. The second belongs to the same run and gives only those four bytes.
    QTest::newRow("backpack: the start of an initialisation")
        << "i2c"
        << ""
        << "I30 I30"
        << "I2C 27 0E 0A 38 3C 38 | P 4100us | I2C 27 3C 38 | P 100us | I2C 27 3C 38 | P 100us | "
           "I2C 27 2C 28 | P 100us | I2C 27 2C 28 0C 08 | I2C 27 2C 28 0C 08";
    // E0 A0 is the busy-flag read: backlight on P7, R/W on P5, and E on P6 falling. The nibble
    // sits on P0-P3, so 4 with RS and backlight is 94, and D4 once E is up.
    QTest::newRow("backpack: another address and map")
        << "i2c@0x3F:rs=4,e=6,bl=7,d4=0,d5=1,d6=2,d7=3,rw=5"
        << ""
        << "D41"
        << "I2C 3F E0 A0 94 D4 94 D1 91";
}

void TestWiringAdapter::wireTraffic()
{
    QFETCH(QString, wiring);
    QFETCH(QString, before);
    QFETCH(QString, sent);
    QFETCH(QString, expected);

    WiringRig rig(wiringOf(qPrintable(wiring)));
    rig.send(before);
    // The first script leaves its mark on the adapter's state alone, not on the compared text.
    rig.log.clear();
    rig.send(sent);
    QCOMPARE(rig.log.joined(), expected);
}

void TestWiringAdapter::eightBitPassesEveryAccess()
{
    WiringRig wired(wiringOf("8bit"));
    BusLog plainLog;
    RecordingPortIo plain(plainLog);
    // The same accesses go to the adapter and to a bare recording port, and the two logs must
    // agree in content and order.
    for (auto *io : {static_cast<PortIo *>(&wired.adapter), static_cast<PortIo *>(&plain)}) {
        io->write(0x378, 0x38);
        io->write(0x37A, 0x0C);
        io->write(0x37A, 0x08);
        // This register is not one of the link's port at 0x378, and it has to pass as well.
        io->write(0x27A, 0x2F);
        io->write(0x379, 0x11);
    }
    QCOMPARE(wired.log.joined(), plainLog.joined());
    QCOMPARE(wired.adapter.read(0x27A), 0x2F);
}

void TestWiringAdapter::dataRegisterReadsBackTheProgramsByte()
{
    for (const char *text : {"4bit", "i2c"}) {
        WiringRig rig(wiringOf(text));
        rig.send(QStringLiteral("I38 D41 D7E"));
        // The low nibble sent last must not show through. With i2c nothing is written to the port
        // at all, so the answer comes from what the adapter keeps.
        QCOMPARE(rig.adapter.read(0x378), 0x7E);
        QCOMPARE(rig.adapter.read(0x37A), 0x00);
    }
}

void TestWiringAdapter::backpackBacklight()
{
    WiringRig rig(wiringOf("i2c"));
    rig.adapter.setBacklight(false); // nothing sent yet: kept for the first write
    rig.send(QStringLiteral("D41"));
    // Sent at once as a single byte: the last one, 11, with the backlight bit 08 added makes 19. E
    // stays low, so the module latches nothing.
    rig.adapter.setBacklight(true);
    QCOMPARE(rig.log.joined(), QStringLiteral("I2C 27 06 02 41 45 41 15 11 | I2C 27 19"));
}

void TestWiringAdapter::lostBackpackIsReportedOnceAndRetried()
{
    WiringRig rig(wiringOf("i2c"));
    QStringList reports;
    rig.adapter.setFailureReport([&reports](const std::string &message) {
        reports.append(QString::fromStdString(message));
    });
    rig.bus.answer = I2cBus::Result::NoAnswer;
    // The first write fails and D42 must not be tried, hence one report and one log entry for two
    // characters.
    rig.send(QStringLiteral("D41 D42"));
    QCOMPARE(reports,
             QStringList{QStringLiteral("the backpack at 0x27 on /dev/i2c-1 stopped answering; "
                                        "nothing more is written until the port is chosen again")});
    QCOMPARE(rig.log.joined(), QStringLiteral("I2C 27 unanswered"));

    rig.bus.answer = I2cBus::Result::Written;
    rig.log.clear();
    rig.adapter.portChosen();
    rig.send(QStringLiteral("D43"));
    // Starts with the busy-flag read 0E 0A, as a first write does, instead of going on from the RS
    // level of before.
    QCOMPARE(rig.log.joined(), QStringLiteral("I2C 27 0E 0A 49 4D 49 3D 39"));
    QCOMPARE(reports.size(), 1);
}

// The program's writes through the adapter and Linux's i2c-dev, faked at its
// system calls: one address set, each byte one write(); a bus that fails
// mid-run is reported once, written no more, and opened anew when the user
// chooses the port again.
void TestWiringAdapter::backpackOnI2cDev_data()
{
    QTest::addColumn<int>("failure"); // errno from the third write on; 0: none
    QTest::addColumn<QString>("report");
    QTest::newRow("all acknowledged") << 0 << "";
    QTest::newRow("backpack unplugged from the bus")
        << ENXIO
        << "the backpack at 0x27 on /dev/i2c-1 stopped answering; nothing more is written "
           "until the port is chosen again";
    QTest::newRow("USB adapter unplugged")
        << ENODEV
        << "/dev/i2c-1: No such device; nothing more is written until the port is chosen again";
}

void TestWiringAdapter::backpackOnI2cDev()
{
    QFETCH(int, failure);
    QFETCH(QString, report);

    FakeI2cDev dev;
    dev.addBus("/dev/i2c-1", "fake").devices[0x27] = 0xFF;
    OpenedI2cBus opened = openI2cBackpackBus("/dev/i2c-1", 0x27, dev.calls());
    QVERIFY(opened.bus);
    // There is no parallel port behind this adapter: the backpack wiring has to manage with the
    // bus alone.
    WiringAdapter adapter(nullptr, opened.bus.get(), [](std::chrono::microseconds) {});
    adapter.setWiring(wiringOf("i2c"));
    QStringList reports;
    adapter.setFailureReport([&reports](const std::string &message) {
        reports.append(QString::fromStdString(message));
    });
    LcdLink link(adapter, [](std::chrono::microseconds, const ProgramEnding &) {});
    link.SetPortBase(ParallelPort::DefaultBase);
    // Drops what opening the bus logged, so that the events counted below are the characters'
    // writes.
    dev.events.clear();
    dev.bus("/dev/i2c-1").writeErrno = failure;
    // Two writes succeed, the third gets the error, and the fourth must not be made.
    dev.bus("/dev/i2c-1").writesBeforeError = 2;
    for (const char character : {'H', 'i', '!', '?'})
        link.cycles(NoPause).data(std::uint8_t(character));

    const int written = failure ? 2 : 4;
    QCOMPARE(int(dev.events.size()), written);
    // 'H' is 0x48: after the busy-flag read come 49 4D 49 for the nibble 4 and 8D 89 for the
    // nibble 8.
    QCOMPARE(dev.events.front().bytes,
             (std::vector<std::uint8_t>{0x0E, 0x0A, 0x49, 0x4D, 0x49, 0x8D, 0x89}));
    QCOMPARE(reports, report.isEmpty() ? QStringList() : QStringList{report});
    if (!failure)
        return;
    dev.bus("/dev/i2c-1").writeErrno = 0;
    adapter.portChosen();
    QCOMPARE(dev.opens.size(), 2); // the bus as opened at start, then anew
    // Two opens but one still open: the failed bus was closed.
    QCOMPARE(dev.openCount(), 1);
    link.cycles(NoPause).data('!');
    QCOMPARE(int(dev.events.size()), written + 2); // I2C_SLAVE again, then the write
    // On the new bus, too, the first write begins with the busy-flag read.
    QCOMPARE(dev.events.back().bytes.front(), 0x0E);
    QCOMPARE(reports.size(), 1);
}

QTEST_GUILESS_MAIN(TestWiringAdapter)
#include "tst_wiringadapter.moc"
