/*
 * Sets simulated port registers and compares what the monitor group shows, reads and repaints.
 * Tests on the fixture are cut off from the change notice and call refreshRegisters() themselves,
 * so a tick happens exactly where it is written. Tests of the live path build their own rig, with
 * a bare group or the whole main window, and leave the refresh to the event loop. There the loop
 * has to run between a write and the check of its text.
 */
#include "MonitorFixture.h"
#include "PaintCounter.h"

#include "ui/main/MainWindow.h"
#include "ui/widgets/ProgramFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

// The monitor's live read-out: what a tick reads and what it shows.
class TestMonitorRefresh : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void beforeTheFirstTick();
    void refreshesOnTheChangeNotice();
    void idleRefreshesNoMoreThanThePollRate_data();
    void idleRefreshesNoMoreThanThePollRate();
    void writersShowWithinOneTurn_data();
    void writersShowWithinOneTurn();
    void startUpTurnsHintsAndFlagsOn();
    void showsTheRegisters_data();
    void showsTheRegisters();
    void readsEachRegisterOnceInOrder_data();
    void readsEachRegisterOnceInOrder();
    void lampHints_data();
    void lampHints();
    void frozenFieldKeepsTypedText();
    void unchangedTickCostsNothing();

private:
    std::unique_ptr<MonitorFixture> m;
};

void TestMonitorRefresh::initTestCase()
{
    // Set before the first fixture exists, so that every widget is built with this font.
    QApplication::setFont(programFont());
}

void TestMonitorRefresh::init()
{
    // Runs before each data row as well, so registers, log and typed text never carry over.
    m = std::make_unique<MonitorFixture>();
}

void TestMonitorRefresh::cleanup()
{
    m.reset();
}

void TestMonitorRefresh::beforeTheFirstTick()
{
    // A rig of its own, because the fixture has already set the refresh flags and the lamp hints.
    LcdRig rig;
    MonitorGroup group(rig.link);
    for (int f = 0; f < MonitorControls::FieldCount; ++f) {
        QCOMPARE(group.field(MonitorGroup::Field(f))->text(), QStringLiteral("0"));
        QVERIFY(!group.refreshFlag(MonitorGroup::Field(f)));
    }
    for (int pin = 1; pin <= 25; ++pin) {
        QVERIFY(!group.lamp(pin)->isLedOn());
        QVERIFY(group.lamp(pin)->toolTip().isEmpty());
    }
    QCOMPARE(group.scrollBar()->value(), 0);
}

void TestMonitorRefresh::refreshesOnTheChangeNotice()
{
    LcdRig rig;
    rig.link.SetPortBase(0x378);
    rig.io.setValue(0x378, 0x42);
    MonitorGroup group(rig.link);
    group.setAllRefreshFlags();
    // The first refresh comes once the event loop runs.
    QCoreApplication::processEvents();
    QCOMPARE(group.field(MonitorGroup::dataHexField)->text(), QStringLiteral("42"));

    // A byte that no write of the program put there (the simulated port
    // changes only by writes) is not looked for.
    rig.io.setValue(0x37A, 0x0C);
    // Long enough for a timer to fire if there were one. The field keeps its 0 although the
    // register holds 0x0C.
    QTest::qWait(50);
    QCOMPARE(group.field(MonitorGroup::controlBinaryField)->text(), QStringLiteral("0"));

    // A write shows at the next turn of the event loop, together with
    // everything else that changed.
    rig.link.write(LcdWiring::Data, 0x17);
    // Still the old text: the write only announces the change, and the refresh waits for the event
    // loop.
    QCOMPARE(group.field(MonitorGroup::dataHexField)->text(), QStringLiteral("42"));
    QCoreApplication::processEvents();
    QCOMPARE(group.field(MonitorGroup::dataHexField)->text(), QStringLiteral("17"));
    // The 0x0C set earlier behind the link's back appears now, because a refresh reads all three
    // registers and not just the written one.
    QCOMPARE(group.field(MonitorGroup::controlBinaryField)->text(), QStringLiteral("1100"));

    // Choosing another port is news too: its registers and addresses show
    // without a write.
    rig.io.setValue(0x278, 0x99);
    rig.link.SetPortBase(0x278);
    QCoreApplication::processEvents();
    QCOMPARE(group.field(MonitorGroup::dataHexField)->text(), QStringLiteral("99"));
    QCOMPARE(group.findChild<QLabel *>(QStringLiteral("Panel4"))->text(), QStringLiteral("27A"));
}

void TestMonitorRefresh::idleRefreshesNoMoreThanThePollRate_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("polls");

    QTest::newRow("simulated port: no polling") << 0 << false;
    QTest::newRow("real port at 50 Hz") << 50 << true;
    QTest::newRow("real port at the default 1000 Hz") << 1000 << true;
}

void TestMonitorRefresh::idleRefreshesNoMoreThanThePollRate()
{
    QFETCH(int, hz);
    QFETCH(bool, polls);

    LcdRig rig;
    rig.link.SetPortBase(0x378);
    MonitorGroup group(rig.link);
    group.setAllRefreshFlags();
    // Lets the start-up refresh finish before reads are logged, otherwise it would count as a
    // poll.
    QCoreApplication::processEvents();
    group.setPollRate(hz);
    rig.io.setLogReads(true);
    QElapsedTimer watched;
    watched.start();
    QTest::qWait(200);
    // The wait may last longer than asked, so the limit below uses the time that really passed.
    const qint64 ms = watched.elapsed();

    // A refresh reads three registers and nothing writes here, so three log entries make one
    // refresh. At 50 Hz over 200 ms at most 200 * 50 / 1000 + 2 = 12 are allowed.
    const qsizetype refreshes = rig.log.entries().size() / 3;
    // A timer may catch up one tick it owes.
    QVERIFY2(refreshes <= ms * hz / 1000 + 2,
             qPrintable(QStringLiteral("%1 polls in %2 ms").arg(refreshes).arg(ms)));
    // At 0 Hz the limit above would still let two through; this line demands none. For the polling
    // rows it demands at least one.
    QCOMPARE(refreshes > 0, polls);

    // A poll repaints only what changed: a status line that moved by itself.
    if (polls) {
        // Set directly in the simulated port, so no change notice is sent and only a poll can find
        // it.
        rig.io.setValue(0x379, 0x7F);
        QTRY_COMPARE(group.field(MonitorGroup::statusHexField)->text(), QStringLiteral("7f"));
    }
}

void TestMonitorRefresh::writersShowWithinOneTurn_data()
{
    QTest::addColumn<QString>("writer");

    QTest::newRow("Home button") << "home";
    QTest::newRow("Send Data") << "Button7";
    QTest::newRow("monitor scroll bar") << "ScrollBar1";
    QTest::newRow("on-screen keyboard") << "keyA";
}

void TestMonitorRefresh::writersShowWithinOneTurn()
{
    QFETCH(QString, writer);

    LcdRig rig;
    MainWindow window(rig.link);
    window.startWithDefaults();
    QCoreApplication::processEvents();
    MonitorGroup *group = window.monitor();
    QCOMPARE(group->field(MonitorGroup::dataHexField)->text(), QStringLiteral("c"));

    // The search is by type as well as name, so it gives null for the button rows and those are
    // clicked instead.
    if (auto *bar = window.findChild<QScrollBar *>(writer))
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    else
        window.findChild<QAbstractButton *>(writer)->click();
    // The expected bytes come from the port, since the writers do not all leave the same ones
    // there.
    const std::uint8_t data = rig.io.value(0x378);
    const std::uint8_t control = rig.io.value(0x37A);
    // With 0x0C still in the register, the checks below could pass without any refresh.
    QVERIFY(data != 0x0C);

    // One pass of the event loop and no retrying: a refresh that came later would fail the test.
    QCoreApplication::processEvents();
    QCOMPARE(group->field(MonitorGroup::dataDecimalField)->text(), QString::number(data));
    QCOMPARE(group->field(MonitorGroup::controlDecimalField)->text(), QString::number(control));
    QCOMPARE(group->lamp(2)->isLedOn(), bool(data & 1)); // pin 2: data bit 0
}

void TestMonitorRefresh::startUpTurnsHintsAndFlagsOn()
{
    LcdRig rig;
    MainWindow window(rig.link);
    auto *group = window.findChild<MonitorGroup *>(QStringLiteral("GroupBox1"));
    QVERIFY(group);
    QCOMPARE(group->geometry(), QRect(8, 25, 321, 152));
    QCOMPARE(group->title(), QStringLiteral("Parallel Port Monitor"));
    // Building the window is not enough: the flags stay clear until startWithDefaults().
    QVERIFY(!group->refreshFlag(MonitorGroup::controlBinaryField));

    window.startWithDefaults();

    for (int f = 0; f < MonitorControls::FieldCount; ++f)
        QVERIFY(group->refreshFlag(MonitorGroup::Field(f)));
    QCOMPARE(group->lamp(1)->toolTip(), QStringLiteral("PIN 1 - STROBE"));
    QCOMPARE(group->lamp(25)->toolTip(), QStringLiteral("GROUND"));
    // The first ticks come once the event loop runs, and show the start-up
    // sequence's last bytes.
    QTRY_COMPARE(group->field(MonitorGroup::dataHexField)->text(), QStringLiteral("c"));
    QCOMPARE(group->field(MonitorGroup::controlDecimalField)->text(), QStringLiteral("8"));
}

void TestMonitorRefresh::showsTheRegisters_data()
{
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("control");
    // dataDecimalField, statusDecimalField, controlDecimalField, dataHexField, statusHexField,
    // controlHexField, dataBinaryField, statusBinaryField, controlBinaryField
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("redPins");

    // 0xA5 sets data bits 0, 2, 5 and 7, hence pins 2, 4, 7 and 9. Status 0x78 raises pins 10, 12,
    // 13 and 15, and its clear bit 7 raises the inverted pin 11. Control 0x08 leaves bits 0 and 1
    // clear, which raises the inverted pins 1 and 14; pins 16 and 17 stay low.
    QTest::newRow("data A5, status 78, control 08")
        << 0xA5 << 0x78 << 0x08
        << QStringList{"165", "120", "8", "a5", "78", "8", "10100101", "1111000", "1000"}
        << QList<int>{1, 2, 4, 7, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("all zero: only the inverted lines are high")
        << 0x00 << 0x00 << 0x00 << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"}
        << QList<int>{1, 11, 14, 17};
    // The reverse of the row above: the inverted pins 1, 11, 14 and 17 go dark and the other
    // signal pins light up.
    QTest::newRow("all ones") << 0xFF << 0xFF << 0xFF
                              << QStringList{"255", "255",      "255",      "ff",      "ff",
                                             "ff",  "11111111", "11111111", "11111111"}
                              << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16};
    // Status bits 0 to 2 and control bits 4 to 7 have no lamp. Status bit 7 is set, so pin 11 is
    // low; the clear low half of control leaves 1, 14 and 17 red.
    QTest::newRow("unused status and control bits show only as numbers")
        << 0x00 << 0x87 << 0xF0
        << QStringList{"0", "135", "240", "0", "87", "f0", "0", "10000111", "11110000"}
        << QList<int>{1, 14, 17};
}

void TestMonitorRefresh::showsTheRegisters()
{
    QFETCH(int, data);
    QFETCH(int, status);
    QFETCH(int, control);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, redPins);

    // From a different start, so that every lamp and text has to be set.
    m->setRegisters(~data, ~status, ~control);
    m->group->refreshRegisters();
    m->setRegisters(data, status, control);
    m->group->refreshRegisters();

    QStringList shown;
    // Goes through the fields in enum order, which the order of the expected texts has to follow.
    for (int f = 0; f < MonitorControls::FieldCount; ++f)
        shown << m->field(MonitorGroup::Field(f))->text();
    QCOMPARE(shown, texts);
    QCOMPARE(m->redPins(), redPins);
}

void TestMonitorRefresh::readsEachRegisterOnceInOrder_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("378") << 0x378 << "R 378 | R 379 | R 37A" << QStringList{"378", "379", "37A"};
    QTest::newRow("278") << 0x278 << "R 278 | R 279 | R 27A" << QStringList{"278", "279", "27A"};
    QTest::newRow("3BC") << 0x3BC << "R 3BC | R 3BD | R 3BE" << QStringList{"3BC", "3BD", "3BE"};
}

void TestMonitorRefresh::readsEachRegisterOnceInOrder()
{
    QFETCH(int, base);
    QFETCH(QString, reads);
    QFETCH(QStringList, captions);

    // The fixture does not follow the change notice, so choosing the port triggers no refresh and
    // the log holds only the reads of the explicit one.
    m->rig.link.SetPortBase(base);
    m->rig.io.setValue(std::uint16_t(base), 0x21);
    m->rig.io.setLogReads(true);
    m->group->refreshRegisters();

    // The whole log is compared, so a repeated read, another order or a stray write fails.
    QCOMPARE(m->rig.log.joined(), reads);
    QCOMPARE(m->field(MonitorGroup::dataDecimalField)->text(), QStringLiteral("33"));
    // The row captions name the chosen port's registers.
    const QStringList shown{m->group->findChild<QLabel *>(QStringLiteral("Panel2"))->text(),
                            m->group->findChild<QLabel *>(QStringLiteral("Panel3"))->text(),
                            m->group->findChild<QLabel *>(QStringLiteral("Panel4"))->text()};
    QCOMPARE(shown, captions);
}

void TestMonitorRefresh::lampHints_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<QString>("hint");

    QTest::newRow("1") << 1 << "PIN 1 - STROBE";
    // Data pins are numbered two above their bit: pin 2 carries bit 0 and pin 9 bit 7.
    QTest::newRow("2") << 2 << "PIN 2 - DATA 0";
    QTest::newRow("9") << 9 << "PIN 9 - DATA 7";
    QTest::newRow("10") << 10 << "PIN 10 - ACKNOWLEDGE";
    QTest::newRow("11") << 11 << "PIN 11 - BUSY";
    QTest::newRow("12") << 12 << "PIN 12 - PAPER OUT / PAPER END";
    QTest::newRow("13") << 13 << "PIN 13 - SELECT";
    QTest::newRow("14") << 14 << "PIN 14 - AUTO LINE FEED";
    QTest::newRow("15") << 15 << "PIN 15 - ERROR";
    QTest::newRow("16") << 16 << "PIN 16 - INITIALIZE";
    QTest::newRow("17") << 17 << "PIN 17 - SELECT PRINTER";
    // Ground pins carry no number in their hint; the first and the last of them stand for the
    // group.
    QTest::newRow("18") << 18 << "GROUND";
    QTest::newRow("25") << 25 << "GROUND";
}

void TestMonitorRefresh::lampHints()
{
    QFETCH(int, pin);
    QFETCH(QString, hint);

    const PinLamp *lamp = m->group->lamp(pin);
    QCOMPARE(lamp->objectName(), QStringLiteral("AMAdvLed%1").arg(pin));
    QCOMPARE(lamp->toolTip(), hint);
    QCOMPARE(lamp->accessibleName(), QStringLiteral("Pin %1").arg(pin));
    // The wording is left open; the description only has to exist.
    QVERIFY(!lamp->accessibleDescription().isEmpty());
}

void TestMonitorRefresh::frozenFieldKeepsTypedText()
{
    // The window must be active for the click to give the field the keyboard focus.
    QVERIFY(m->show());
    m->setRegisters(0x00, 0x78, 0x08);
    m->group->refreshRegisters();
    // Being in the field freezes this one text only. The other two texts of the same register keep
    // following the port.
    m->clickInto(MonitorGroup::dataHexField);
    QTest::keyClicks(m->field(MonitorGroup::dataHexField), QStringLiteral("1f"));

    m->rig.io.setValue(0x378, 0x42);
    m->group->refreshRegisters();

    QCOMPARE(m->field(MonitorGroup::dataHexField)->text(), QStringLiteral("1f"));
    QCOMPARE(m->field(MonitorGroup::dataDecimalField)->text(), QStringLiteral("66"));
    QCOMPARE(m->field(MonitorGroup::dataBinaryField)->text(), QStringLiteral("1000010"));
    // The lamps follow the port and not the typed text: 0x42 has bits 1 and 6 set, so pins 3 and 8
    // are red, while 1f would light pins 2 to 6.
    QCOMPARE(m->redPins(), (QList<int>{1, 3, 8, 10, 11, 12, 13, 14, 15}));
}

void TestMonitorRefresh::unchangedTickCostsNothing()
{
    QVERIFY(m->show());
    m->setRegisters(0xA5, 0x78, 0x08);
    m->group->refreshRegisters();
    // Works off the paints still due from showing the window, which the counters below would
    // otherwise pick up.
    QCoreApplication::processEvents();

    PaintCounter lampPaints;
    for (int pin = 1; pin <= 25; ++pin)
        lampPaints.watch(m->group->lamp(pin));
    PaintCounter pin2Paints;
    pin2Paints.watch(m->group->lamp(2));
    // A QSignalSpy cannot be copied, so the list holds shared pointers to them.
    QList<std::shared_ptr<QSignalSpy>> textChanges;
    for (int f = 0; f < MonitorControls::FieldCount; ++f)
        textChanges << std::make_shared<QSignalSpy>(m->field(MonitorGroup::Field(f)),
                                                    &QLineEdit::textChanged);

    m->group->refreshRegisters();
    m->group->refreshRegisters();
    // Repaints are delivered by the event loop, so without this call the zero below would prove
    // nothing.
    QCoreApplication::processEvents();
    QCOMPARE(lampPaints.count(), 0);
    for (const auto &spy : textChanges)
        QCOMPARE(spy->count(), 0);

    // One bit more: the lamp of that pin and the data row's texts change.
    m->rig.io.setValue(0x378, 0xA4);
    m->group->refreshRegisters();
    QTRY_COMPARE(pin2Paints.count(), 1);
    // Pin 2 is watched by both counters, so a total of 1 means that none of the other lamps was
    // repainted.
    QCOMPARE(lampPaints.count(), 1);
    int changedFields = 0;
    for (const auto &spy : textChanges)
        changedFields += spy->count();
    // 0xA5 to 0xA4 changes 165 to 164, a5 to a4 and 10100101 to 10100100: one signal from each
    // text of the data row and none from the status and control rows.
    QCOMPARE(changedFields, 3);
}

QTEST_MAIN(TestMonitorRefresh)
#include "tst_monitorrefresh.moc"
