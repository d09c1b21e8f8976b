#include "ControllerScript.h"
#include "PaintCounter.h"
#include "sim/Hd44780.h"
#include "ui/lcdview/LcdPanel.h"
#include "ui/lcdview/PanelLayout.h"

#include <QAccessible>
#include <QTest>

namespace {

const QString Init = QStringLiteral("I38 I0C I01 I06 ");

// A panel on screen whose paints are counted, with a clock the test moves.
struct ShownPanel {
    explicit ShownPanel(const QString &script)
    {
        time = runScript(controller, script);
        panel.setDisplayType({2, 16});
        panel.setClock([this] { return std::uint64_t(nowMs) * 1000; });
        panel.resize(400, 120);
        panel.show();
        if (!QTest::qWaitForWindowExposed(&panel))
            qFatal("panel not exposed");
        QCoreApplication::processEvents();
        paints.reset();
    }
    // Runs a refresh and lets any repaint it asked for happen.
    void refresh()
    {
        panel.refresh();
        QCoreApplication::processEvents();
    }

    Hd44780 controller;
    std::uint64_t time = 0;
    std::int64_t nowMs = 0;
    LcdPanel panel{controller};
    PaintCounter paints{&panel};
};

} // namespace

class TestLcdPanel : public QObject {
    Q_OBJECT

private slots:
    void accessibleText();
    void repaintsOnlyWhenSomethingShownChanges();
    void blinkRepaintsAtEachPhase();
    void drawsLitAndUnlitDots_data();
    void drawsLitAndUnlitDots();
};

void TestLcdPanel::accessibleText()
{
    Hd44780 controller;
    const std::uint64_t time = runScript(controller, Init + "D48 D69");
    LcdPanel panel(controller);
    panel.setDisplayType({2, 10});
    QCOMPARE(panel.accessibleName(), QStringLiteral("LCD panel"));
    QCOMPARE(panel.accessibleDescription(), QStringLiteral("Hi        \n          "));
    // What assistive technology is told.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&panel);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("LCD panel"));
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Hi        \n          "));
    runScript(controller, "IC0 D21 I08", time);
    panel.refresh();
    QCOMPARE(panel.accessibleDescription(), QStringLiteral("          \n          "));
    runScript(controller, "I0C", time + 10000);
    panel.setDisplayType({1, 8});
    QCOMPARE(panel.accessibleDescription(), QStringLiteral("Hi      "));
}

void TestLcdPanel::repaintsOnlyWhenSomethingShownChanges()
{
    ShownPanel shown(Init + "D41");
    for (int i = 0; i < 20; ++i)
        shown.refresh();
    QCOMPARE(shown.paints.count(), 0);

    runScript(shown.controller, "D42", shown.time);
    shown.refresh();
    shown.refresh();
    QCOMPARE(shown.paints.count(), 1);

    // A byte lost while the controller is busy changes nothing on the glass.
    shown.controller.latch(true, 0x43, shown.time + 2000);
    shown.controller.latch(true, 0x44, shown.time + 2001);
    shown.paints.reset();
    shown.refresh();
    QCOMPARE(shown.controller.lostCount(), std::uint64_t(1));
    shown.refresh();
    QCOMPARE(shown.paints.count(), 1); // only for the executed C

    // A write beyond the visible cells and a move of the hidden cursor.
    shown.paints.reset();
    runScript(shown.controller, "I90 D5A I14", shown.time + 4000);
    shown.refresh();
    QCOMPARE(shown.paints.count(), 0);

    shown.paints.reset();
    shown.panel.setModuleColour(ModuleColour::Blue);
    QCoreApplication::processEvents();
    QCOMPARE(shown.paints.count(), 1);
}

void TestLcdPanel::blinkRepaintsAtEachPhase()
{
    // At the default 270 kHz each phase lasts 409.6 * 250 / 270 = 379.3 ms.
    ShownPanel shown(Init + "D41 I0D");
    const struct {
        std::int64_t ms;
        int paints;
    } steps[] = {{100, 0}, {379, 0}, {380, 1}, {700, 1}, {759, 2}, {1000, 2}};
    for (const auto &step : steps) {
        shown.nowMs = step.ms;
        shown.refresh();
        QVERIFY2(shown.paints.count() == step.paints, QByteArray::number(qlonglong(step.ms)));
    }
    // Blink off: time alone repaints nothing.
    runScript(shown.controller, "I0C", shown.time);
    shown.refresh();
    shown.paints.reset();
    for (std::int64_t ms = 1000; ms < 5000; ms += 100) {
        shown.nowMs = ms;
        shown.refresh();
    }
    QCOMPARE(shown.paints.count(), 0);
}

void TestLcdPanel::drawsLitAndUnlitDots_data()
{
    QTest::addColumn<ModuleColour>("colour");
    QTest::newRow("yellow-green") << ModuleColour::YellowGreen;
    QTest::newRow("blue") << ModuleColour::Blue;
}

// A CGRAM character with a chequered pattern and the cursor under it: every
// dot of the cell drawn in the lit or the unlit colour, the glass between.
void TestLcdPanel::drawsLitAndUnlitDots()
{
    QFETCH(ModuleColour, colour);
    Hd44780 controller;
    runScript(controller, Init + "I40 D15 D0A D15 D0A D15 D0A D15 D0A I80 D00 I0E I80");
    LcdPanel panel(controller);
    panel.setDisplayType({1, 8});
    panel.setModuleColour(colour);
    panel.resize(300, 100);
    const QImage image = panel.grab().toImage();
    const PanelLayout layout = PanelLayout::fit(panel.size(), 1, 8);
    const ModulePalette palette = ModulePalette::of(colour);
    for (int dotRow = 0; dotRow < 8; ++dotRow) {
        for (int dotColumn = 0; dotColumn < 5; ++dotColumn) {
            const bool lit = dotRow == 7 || (dotRow + dotColumn) % 2 == 0;
            const QPoint centre = layout.dotRect(0, 0, dotRow, dotColumn).center();
            QCOMPARE(image.pixelColor(centre), lit ? palette.litDot : palette.unlitDot);
        }
    }
    const QRect dot = layout.dotRect(0, 0, 0, 0);
    QCOMPARE(image.pixelColor(dot.right() + 1, dot.top()), palette.glass);
    QCOMPARE(image.pixelColor(layout.dotRect(0, 1, 3, 2).center()), palette.unlitDot);
    QCOMPARE(image.pixelColor(layout.moduleRect().topLeft()), palette.bezel);
}

QTEST_MAIN(TestLcdPanel)
#include "tst_lcdpanel.moc"
