/*
 * Checks which signals LcdLink emits when a setting is changed, together with what reaches the
 * port. Each row applies one change to a link prepared with base 378, a 10 ms delay and a 4x16
 * panel. announces() collects the signals as text and compares them, and the port log, with the
 * row.
 */
#include "LcdRig.h"

#include <QTest>

#include <functional>

// The link announces its port base, step delay and display type when one of
// them changes, and only then; the display type's return home is written
// either way.
class TestLinkAnnounces : public QObject {
    Q_OBJECT

private slots:
    void announces_data();
    void announces();
};

using Change = std::function<void(LcdLink &)>;

void TestLinkAnnounces::announces_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("log");

    // The 02 of return home with its strobe; RS is still high from the start, so it is set low
    // first.
    const QString home = QStringLiteral("W 378 02 | W 37A 08 | W 37A 0C | W 37A 08");
    QTest::newRow("another base") << Change([](LcdLink &l) { l.SetPortBase(0x278); }) << "base 278"
                                  << "";
    QTest::newRow("the same base") << Change([](LcdLink &l) { l.SetPortBase(0x378); }) << ""
                                   << "";
    QTest::newRow("another delay") << Change([](LcdLink &l) { l.setDelayMs(2.5f); }) << "delay 2.5"
                                   << "";
    QTest::newRow("the same delay") << Change([](LcdLink &l) { l.setDelayMs(10); }) << ""
                                    << "";
    QTest::newRow("another type") << Change([](LcdLink &l) {
        l.selectDisplayType({2, 16});
    }) << "type 2x16" << home;
    // The type is unchanged, so no signal is expected, yet the return home is still written.
    QTest::newRow("the same type") << Change([](LcdLink &l) {
        l.selectDisplayType({4, 16});
    }) << "" << home;
    // A change made on the model itself gives neither a signal nor a write; only
    // selectDisplayType() on the link does both.
    QTest::newRow("the model changed past the link") << Change([](LcdLink &l) {
        l.display().selectType({2, 40});
    }) << ""
                                                     << "";
    // Each call is compared with the value just before it, not with the one at the start, so both
    // changes are announced.
    QTest::newRow("there and back") << Change([](LcdLink &l) {
        l.SetPortBase(0x3BC);
        l.SetPortBase(0x378);
    }) << "base 3BC, base 378"
                                    << "";
}

void TestLinkAnnounces::announces()
{
    QFETCH(Change, change);
    QFETCH(QString, announced);
    QFETCH(QString, log);

    LcdRig rig;
    // These starting values are what the "same" rows repeat; changing one here means changing its
    // row too.
    rig.link.SetPortBase(0x378);
    rig.link.setDelayMs(10);
    rig.link.display().selectType({4, 16});
    rig.log.clear();

    // The signals are connected only after the preparation, so its own changes are not collected.
    QStringList heard;
    connect(&rig.link, &LcdLink::portBaseChanged, this, [&](int base) {
        heard << QStringLiteral("base ") + QString::number(base, 16).toUpper();
    });
    connect(&rig.link, &LcdLink::delayChanged, this,
            [&](float ms) { heard << QStringLiteral("delay %1").arg(ms); });
    connect(&rig.link, &LcdLink::displayTypeChanged, this, [&](PanelGeometry::DisplayType type) {
        heard << QStringLiteral("type ") + QString::fromStdString(PanelGeometry::caption(type));
    });
    // Link and receiver live in one thread, so the slots run inside the call and the list is
    // complete when it returns.
    change(rig.link);

    QCOMPARE(heard.join(QLatin1String(", ")), announced);
    QCOMPARE(rig.log.joined(), log);
}

QTEST_MAIN(TestLinkAnnounces)
#include "tst_linkannounces.moc"
