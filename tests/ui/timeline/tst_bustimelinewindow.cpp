#include "SimulatedModuleRig.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchListModel.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/timeline/TimelineView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The recorder on the simulated module's port, and the window over it.
struct TimelineRig : SimulatedModuleRig {
    explicit TimelineRig(bool withModule = true)
        : window(recorder, link, withModule ? &io.board().controller() : nullptr)
    {
        observed.addObserver(&recorder);
        link.SetPortBase(0x378);
        link.setDelayMs(10);
    }

    QStringList rows(QListView *list, int role = Qt::DisplayRole) const
    {
        QStringList rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->index(row, 0).data(role).toString();
        return rows;
    }

    BusRecorder recorder;
    BusTimelineWindow window;
};

void wheel(QWidget *widget, int notches, int times)
{
    for (int i = 0; i < times; ++i) {
        const QPointF at(widget->width() / 2.0, 10);
        QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

class TestBusTimelineWindow : public QObject {
    Q_OBJECT

private slots:
    void decodesInitDisplay();
    void marksLostBytesAndTheirTiming();
    void hiddenWindowDecodesNothing();
    void liveFollowsPauseHolds();
    void jumpsFromLatchToLatch();
    void zoomStopsAtItsLimits();
    void savesTheVisibleRange();
    void unwritableFileShowsTheReason();
};

void TestBusTimelineWindow::decodesInitDisplay()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    // Each step: byte, 10 ms, E high, 10 ms, E low, 10 ms.
    QCOMPARE(rig.rows(rig.window.decodedList()),
             (QStringList{"0.020000 s  I 30 function set: 8-bit, 1 line, 5x8",
                          "0.050000 s  I 30 function set: 8-bit, 1 line, 5x8",
                          "0.080000 s  I 30 function set: 8-bit, 1 line, 5x8",
                          "0.110000 s  I 38 function set: 8-bit, 2 lines, 5x8",
                          "0.140000 s  I 08 display off, cursor off, blink off",
                          "0.170000 s  I 01 clear display",
                          "0.200000 s  I 06 entry mode: increment, no shift",
                          "0.230000 s  I 0C display on, cursor off, blink off"}));
    QCOMPARE(rig.rows(rig.window.violationList()), QStringList());
    QCOMPARE(rig.window.decodedList()->accessibleName(), QStringLiteral("Decoded bus"));
    QCOMPARE(rig.rows(rig.window.decodedList(), Qt::AccessibleTextRole).value(5),
             QStringLiteral("0.170000 s, instruction, 01, clear display"));
    QVERIFY(rig.window.view()->busyShown());
    rig.window.findChild<QAbstractButton *>(QStringLiteral("CopyDecoded"))->click();
    QCOMPARE(QApplication::clipboard()->text(),
             rig.rows(rig.window.decodedList()).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestBusTimelineWindow::marksLostBytesAndTheirTiming()
{
    TimelineRig rig(false);
    // A send at delay 0 waits for nothing, so the module misses the byte.
    rig.link.setDelayMs(0);
    rig.link.WriteInstruction(0x01);
    rig.nowUs += 300;
    rig.link.cycles(PauseAfterByte).data('A');
    rig.window.show();
    QCOMPARE(rig.rows(rig.window.decodedList()).value(1),
             QStringLiteral("0.000300 s  D 41 'A'  (lost: busy for another 1.22 ms)"));
    // RS was set high before E rose: only the execution time fails.
    QCOMPARE(rig.rows(rig.window.violationList()),
             (QStringList{"0.000300 s  D 41 'A': execution time 300 µs, needs 1.52 ms"}));
    QVERIFY(!rig.window.view()->busyShown());
}

void TestBusTimelineWindow::hiddenWindowDecodesNothing()
{
    TimelineRig rig;
    rig.window.show();
    rig.link.WriteInstruction(0x01);
    QTRY_COMPARE(rig.window.decodedList()->model()->rowCount(), 1);
    rig.window.hide();
    rig.link.WriteInstruction(0x02);
    QTest::qWait(4 * BusTimelineWindow::RefreshIntervalMs);
    QVERIFY(rig.window.reader().decoder().latches().size() == 1);
    rig.window.show();
    QCOMPARE(rig.window.decodedList()->model()->rowCount(), 2);
}

void TestBusTimelineWindow::liveFollowsPauseHolds()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    TimelineView *view = rig.window.view();
    QVERIFY(rig.window.isLive());
    rig.nowUs += 5'000'000;
    rig.link.WriteInstruction(0x01);
    QTRY_VERIFY(view->scale().endUs(view->plotWidth()) > double(rig.nowUs));
    QVERIFY(view->scale().startUs < double(rig.nowUs));
    rig.window.findChild<QAbstractButton *>(QStringLiteral("Pause"))->click();
    const TimelineScale held = view->scale();
    rig.nowUs += 5'000'000;
    rig.link.WriteInstruction(0x02);
    QTRY_COMPARE(rig.window.decodedList()->model()->rowCount(), 10);
    QCOMPARE(view->scale(), held);
}

void TestBusTimelineWindow::jumpsFromLatchToLatch()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    TimelineView *view = rig.window.view();
    view->setCursor(0, 0.0);
    const struct {
        int direction;
        double at;
    } jumps[] = {{+1, 20'000}, {+1, 50'000}, {-1, 20'000}, {-1, 20'000}};
    for (const auto &jump : jumps) {
        rig.window.jumpToLatch(jump.direction);
        QCOMPARE(view->cursor(0), std::optional<double>(jump.at));
    }
    QCOMPARE(rig.window.decodedList()->currentIndex().row(), 0);
    QVERIFY(!rig.window.isLive());
}

void TestBusTimelineWindow::zoomStopsAtItsLimits()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    TimelineView *view = rig.window.view();
    wheel(view, 1, 200);
    QCOMPARE(view->scale().usPerPx, TimelineScale::MinUsPerPx);
    QVERIFY(!rig.window.isLive());
    wheel(view, -1, 400);
    QCOMPARE(view->scale().usPerPx, view->maxUsPerPx());
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(view->scale().usPerPx, TimelineScale::MinUsPerPx);
    QVERIFY(std::isfinite(view->scale().startUs));
}

void TestBusTimelineWindow::savesTheVisibleRange()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    rig.window.fit();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("range.vcd"));
    QVERIFY(rig.window.saveVisibleRange(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("$date"));
    QVERIFY(text.contains("$timescale 1 us $end"));
    QVERIFY(text.contains("#230000"));
}

void TestBusTimelineWindow::unwritableFileShowsTheReason()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    const std::uint64_t recorded = rig.recorder.end();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/range.vcd"));
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!rig.window.saveVisibleRange(path));
    QVERIFY2(shown.startsWith(QStringLiteral("Cannot save ")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("range.vcd: ")));
    QCOMPARE(rig.recorder.end(), recorded);
    QCOMPARE(rig.window.decodedList()->model()->rowCount(), 8);
}

QTEST_MAIN(TestBusTimelineWindow)
#include "tst_bustimelinewindow.moc"
