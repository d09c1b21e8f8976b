#include "LcdRig.h"

#include <QSignalSpy>
#include <QTest>

// What the link announces, how it starts, and whose writes the program's
// ending holds back.
class TestLinkState : public QObject {
    Q_OBJECT

private slots:
    void init();

    void announcesRealChangesOnly_data();
    void announcesRealChangesOnly();
    void startUp_data();
    void startUp();
    void endingHoldsBackTheLinksOwnWritesOnly();
    void delayIsReadAtEachPause();

private:
    std::unique_ptr<LcdRig> m_rig;
};

void TestLinkState::init()
{
    m_rig = std::make_unique<LcdRig>();
    m_rig->link.SetPortBase(0x378);
    m_rig->link.setDelayMs(10);
    m_rig->link.display().selectType({4, 16});
}

void TestLinkState::announcesRealChangesOnly_data()
{
    QTest::addColumn<std::function<void(LcdLink &)>>("change");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("log");

    const auto row = [](const char *name, std::function<void(LcdLink &)> change,
                        const char *announced,
                        const char *log) { QTest::newRow(name) << change << announced << log; };
    row(
        "another port", [](LcdLink &l) { l.SetPortBase(0x278); }, "port 278", "");
    row(
        "the same port", [](LcdLink &l) { l.SetPortBase(0x378); }, "", "");
    row(
        "another delay", [](LcdLink &l) { l.setDelayMs(250); }, "delay 250", "");
    row(
        "the same delay", [](LcdLink &l) { l.setDelayMs(10); }, "", "");
    // Either way the controller goes home, so the next text starts at row 1;
    // the cursor is placed at once, and again as the controller latches it.
    row(
        "another display type",
        [](LcdLink &l) {
            l.selectDisplayType({2, 40});
        },
        "type 2x40 | cursor 1,0 | cursor 1,0", "W 378 02 | W 37A 08 | W 37A 0C | W 37A 08");
    row(
        "the same display type",
        [](LcdLink &l) {
            l.selectDisplayType({4, 16});
        },
        "cursor 1,0 | cursor 1,0", "W 378 02 | W 37A 08 | W 37A 0C | W 37A 08");
    // The module cannot be asked or told its ROM: nothing is written.
    row(
        "another ROM", [](LcdLink &l) { l.selectRom(CharacterRom::Variant::A02); }, "rom A02", "");
    row(
        "the same ROM", [](LcdLink &l) { l.selectRom(CharacterRom::Variant::A00); }, "", "");
}

void TestLinkState::announcesRealChangesOnly()
{
    QFETCH(std::function<void(LcdLink &)>, change);
    QFETCH(QString, announced);
    QFETCH(QString, log);

    LcdLink &link = m_rig->link;
    QStringList heard;
    connect(&link, &LcdLink::portBaseChanged, this,
            [&](int base) { heard << QStringLiteral("port %1").arg(base, 0, 16); });
    connect(&link, &LcdLink::delayChanged, this,
            [&](float ms) { heard << QStringLiteral("delay %1").arg(double(ms)); });
    connect(&link, &LcdLink::displayTypeChanged, this, [&](PanelGeometry::DisplayType type) {
        heard << QStringLiteral("type %1x%2").arg(type.rows).arg(type.columns);
    });
    connect(&link, &LcdLink::cursorChanged, this, [&](int row, int column) {
        heard << QStringLiteral("cursor %1,%2").arg(row).arg(column);
    });
    connect(&link, &LcdLink::romChanged, this, [&](CharacterRom::Variant rom) {
        heard << (rom == CharacterRom::Variant::A00 ? QStringLiteral("rom A00")
                                                    : QStringLiteral("rom A02"));
    });

    change(link);
    QCOMPARE(heard.join(QStringLiteral(" | ")), announced);
    QCOMPARE(m_rig->log.joined(), log);
}

void TestLinkState::startUp_data()
{
    QTest::addColumn<bool>("initialize");
    QTest::addColumn<int>("instructions");

    QTest::newRow("with the initialisation") << true << 8;
    QTest::newRow("--no-init") << false << 0;
}

void TestLinkState::startUp()
{
    QFETCH(bool, initialize);
    QFETCH(int, instructions);

    LcdRig rig;
    LcdLink &link = rig.link;
    QSignalSpy ports(&link, &LcdLink::portBaseChanged);
    QSignalSpy delays(&link, &LcdLink::delayChanged);
    QSignalSpy types(&link, &LcdLink::displayTypeChanged);
    QSignalSpy roms(&link, &LcdLink::romChanged);
    QSignalSpy started(&link, &LcdLink::activityStarted);

    StartChoices choices;
    choices.delayMs = 250;
    choices.display = {2, 20};
    choices.rom = CharacterRom::Variant::A02;
    choices.initialize = initialize;
    link.startUp(choices);
    QVERIFY2(rig.log.isEmpty(), "the start chooses, the initialisation writes");
    QCOMPARE(link.PortBase(), 0x378);
    QCOMPARE(link.DelayMs(), 250.0f);
    QCOMPARE(link.display().type(), (PanelGeometry::DisplayType{2, 20}));
    QCOMPARE(link.rom(), CharacterRom::Variant::A02);
    QCOMPARE((QList<qsizetype>{ports.size(), delays.size(), types.size(), roms.size()}),
             (QList<qsizetype>{1, 1, 1, 1}));

    link.initializeAtStart();
    link.initializeAtStart();
    QCOMPARE(rig.log.entries().count(QStringLiteral("W 37A 0C")), instructions);
    QCOMPARE(started.size(), initialize ? 1 : 0);
    if (initialize) {
        QVERIFY(
            rig.log.joined().startsWith(QStringLiteral("W 378 30 | P 250 | W 37A 08 | W 37A 0C")));
        QCOMPARE(started.first().first().value<LinkActivity>(), LinkActivity::Initializing);
    }
}

void TestLinkState::endingHoldsBackTheLinksOwnWritesOnly()
{
    LcdLink &link = m_rig->link;
    link.ending().raise();
    link.PutData(0x41);
    link.WriteInstruction(0x01);
    QVERIFY(m_rig->log.isEmpty());
    // A monitor field left as the window closes still writes its byte.
    link.write(LcdWiring::Control, 0x0B);
    QCOMPARE(m_rig->log.joined(), QStringLiteral("W 37A 0B"));
}

void TestLinkState::delayIsReadAtEachPause()
{
    // The delay bar moved during a pause reaches the rest of the cycle; a
    // window's own copy does not move.
    LcdLink &link = m_rig->link;
    m_rig->onPause = [&link] { link.setDelayMs(link.DelayMs() + 1); };
    link.cycles(AllPauses).data(0x41);
    link.cyclesPacedBy(5, PauseAfterByte | PauseAfterLatch).data(0x42);
    QCOMPARE(m_rig->log.joined(), QStringLiteral("W 378 41 | P 10 | W 37A 04 | P 11 | W 37A 00 | "
                                                 "P 12 | W 378 42 | P 5 | W 37A 04 | W 37A 00 | "
                                                 "P 5"));
}

QTEST_GUILESS_MAIN(TestLinkState)
#include "tst_linkstate.moc"
