/*
 * Runs the bus timeline window against a simulated display module and checks what a user would
 * see, copy, find or save. The link sends port cycles, the recorder observes them stamped with the
 * rig's simulated clock, and the window decodes the recording into its lists, plot and module
 * view. Two clocks are at work: expected times such as 0.020000 s are simulated microseconds,
 * while the window refreshes in real time. A test therefore sends before it shows the window,
 * waits with a QTRY macro, or calls refresh() itself. File names come from the fake user's queue,
 * which must be filled before a save button is clicked.
 */
#include "FakeUserInteraction.h"
#include "SimulatedModuleRig.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchListModel.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/timeline/LatchFindBar.h"
#include "ui/timeline/LatchModuleView.h"
#include "ui/timeline/TimelineView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The recorder on the simulated module's port, and the window over it.
struct TimelineRig : SimulatedModuleRig {
    // Without a module the window gets a null controller, and the plot then has no busy state to
    // show.
    explicit TimelineRig(bool withModule = true)
        : window(recorder, link, withModule ? &io.board().controller() : nullptr)
    {
        // The recorder must be observing before the first send, since the expected rows start with
        // the very first latch.
        observed.addObserver(&recorder);
        link.SetPortBase(0x378);
        // With 10 ms pauses one full cycle takes 30 ms of simulated time, and the times expected
        // in the tests are built on that.
        link.setDelayMs(10);
        window.setUserInteraction(user);
    }

    // Init Display, then "Hi": latches 0 to 7, then 8 and 9.
    void initAndHi()
    {
        // The latch of row n falls at 20 ms + n * 30 ms: row 7 ends the init at 230 ms, 'H' is row
        // 8 at 260 ms and 'i' is row 9 at 290 ms.
        link.InitializeDisplay(InitVariant::Button);
        link.cycles(AllPauses).data('H');
        link.cycles(AllPauses).data('i');
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    QString readFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Reads the texts from the model rather than from the painted items, so rows scrolled out of
    // sight are included. The role selects between the shown and the accessible text.
    QStringList rows(QListView *list, int role = Qt::DisplayRole) const
    {
        QStringList rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->index(row, 0).data(role).toString();
        return rows;
    }

    // Members are built in this order and destroyed in reverse, so the user and the recorder
    // outlive the window that refers to them.
    FakeUserInteraction user;
    BusRecorder recorder;
    BusTimelineWindow window;
};

// Positive notches zoom in, negative ones zoom out. The events are delivered synchronously, so the
// scale can be checked as soon as this returns.
void wheel(QWidget *widget, int notches, int times)
{
    for (int i = 0; i < times; ++i) {
        const QPointF at(widget->width() / 2.0, 10);
        // Qt counts wheel angles in eighths of a degree, and a usual notch is 15 degrees, hence
        // 120.
        QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

// Each slot builds its own TimelineRig, so recording, clock and window start afresh and the slots
// do not depend on their order.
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
    void savesTheWholeRecordingAndTheLatches();
    void unwritableFileShowsTheReason();
    void findMovesSelectionAndView();
    void moduleFollowsTheSelection();
};

void TestBusTimelineWindow::decodesInitDisplay()
{
    TimelineRig rig;
    // Sent before the window is shown: showing it decodes what was recorded so far, so the rows
    // can be compared without waiting.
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
    // 10 ms pauses are longer than any execution time in the init sequence, even the 1.52 ms of
    // clear display, so no violation is listed.
    QCOMPARE(rig.rows(rig.window.violationList()), QStringList());
    QCOMPARE(rig.window.decodedList()->accessibleName(), QStringLiteral("Decoded bus"));
    // value(5) gives an empty string when the row is missing, so a short list fails the comparison
    // instead of asserting.
    QCOMPARE(rig.rows(rig.window.decodedList(), Qt::AccessibleTextRole).value(5),
             QStringLiteral("0.170000 s, instruction, 01, clear display"));
    QVERIFY(rig.window.view()->busyShown());
    rig.window.findChild<QAbstractButton *>(QStringLiteral("CopyDecoded"))->click();
    // The copy ends with a newline after the last row too, which join() alone would not add.
    QCOMPARE(QApplication::clipboard()->text(),
             rig.rows(rig.window.decodedList()).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestBusTimelineWindow::marksLostBytesAndTheirTiming()
{
    TimelineRig rig(false);
    // A send at delay 0 waits for nothing, so the module misses the byte.
    rig.link.setDelayMs(0);
    rig.link.WriteInstruction(0x01);
    // Moves the simulated clock by hand, as at delay 0 the sends do not advance it. The data byte
    // then comes 300 µs after the clear.
    rig.nowUs += 300;
    rig.link.cycles(PauseAfterByte).data('A');
    rig.window.show();
    // Clear display needs 1.52 ms and 300 µs have passed, which leaves 1520 - 300 = 1220 µs, shown
    // as 1.22 ms.
    QCOMPARE(rig.rows(rig.window.decodedList()).value(1),
             QStringLiteral("0.000300 s  D 41 'A'  (lost: busy for another 1.22 ms)"));
    // RS was set high before E rose: only the execution time fails.
    QCOMPARE(rig.rows(rig.window.violationList()),
             (QStringList{"0.000300 s  D 41 'A': execution time 300 µs, needs 1.52 ms"}));
    // The lost byte is worked out from the recording alone; the busy lane needs the module's
    // controller, which this rig leaves out.
    QVERIFY(!rig.window.view()->busyShown());
}

void TestBusTimelineWindow::hiddenWindowDecodesNothing()
{
    TimelineRig rig;
    rig.window.show();
    rig.link.WriteInstruction(0x01);
    // The window is already visible here, so the new latch arrives with a later refresh and has to
    // be waited for.
    QTRY_COMPARE(rig.window.decodedList()->model()->rowCount(), 1);
    rig.window.hide();
    rig.link.WriteInstruction(0x02);
    // Several refresh intervals pass, so a refresh that still ran while hidden would have decoded
    // the second latch by now.
    QTest::qWait(4 * BusTimelineWindow::RefreshIntervalMs);
    // Asks the decoder itself, because an unchanged list would not prove that no decoding took
    // place.
    QVERIFY(rig.window.reader().decoder().latches().size() == 1);
    rig.window.show();
    // No waiting here: showing the window has to catch up at once.
    QCOMPARE(rig.window.decodedList()->model()->rowCount(), 2);
}

void TestBusTimelineWindow::liveFollowsPauseHolds()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    TimelineView *view = rig.window.view();
    QVERIFY(rig.window.isLive());
    // Jumps 5 s ahead so that the new latch lies far beyond the 230 ms of the init, and the plot
    // must move to show it.
    rig.nowUs += 5'000'000;
    rig.link.WriteInstruction(0x01);
    QTRY_VERIFY(view->scale().endUs(view->plotWidth()) > double(rig.nowUs));
    QVERIFY(view->scale().startUs < double(rig.nowUs));
    // Both lists follow to their newest row: bytes sent with no wait each
    // break the execution time of the one before.
    rig.link.setDelayMs(0);
    for (int i = 0; i < 60; ++i)
        rig.link.cycles(PauseAfterByte).data('A');
    QListView *lists[] = {rig.window.decodedList(), rig.window.violationList()};
    // visualRect() is relative to the viewport, so a row scrolled out above has a negative top and
    // one below ends past the viewport's height. The row must be in sight as a whole.
    const auto newestInSight = [](QListView *list) {
        const QModelIndex newest = list->model()->index(list->model()->rowCount() - 1, 0);
        const QRect row = list->visualRect(newest);
        return row.top() >= 0 && row.bottom() < list->viewport()->height();
    };
    // Wait for the full count first, so that the newest row checked below is the final one.
    QTRY_COMPARE(rig.window.violationList()->model()->rowCount(), 60);
    for (QListView *list : lists)
        QTRY_VERIFY(newestInSight(list));

    rig.window.findChild<QAbstractButton *>(QStringLiteral("Pause"))->click();
    // A copy of the scale at the moment of pausing, to compare with after more bytes have come in.
    const TimelineScale held = view->scale();
    // Scrolled away from the newest row on purpose: a list that still followed would leave the top
    // when the next rows arrive.
    for (QListView *list : lists)
        list->scrollToTop();
    rig.nowUs += 5'000'000;
    for (int i = 0; i < 60; ++i)
        rig.link.cycles(PauseAfterByte).data('B');
    // Rows keep coming in while paused; only the views hold. The first 'B' comes 5 s after the
    // last 'A' and breaks nothing, so 60 bytes add 59 rows: 60 + 59 = 119.
    QTRY_COMPARE(rig.window.violationList()->model()->rowCount(), 119);
    QCOMPARE(view->scale(), held);
    for (QListView *list : lists)
        QCOMPARE(list->indexAt({1, 1}).row(), 0);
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
    // From 0 the jumps reach the latches at 20 ms and 50 ms and go back to 20 ms. The last one
    // finds no earlier latch and stays where it is.
    for (const auto &jump : jumps) {
        rig.window.jumpToLatch(jump.direction);
        QCOMPARE(view->cursor(0), std::optional<double>(jump.at));
    }
    QCOMPARE(rig.window.decodedList()->currentIndex().row(), 0);
    // Jumping ends live mode, or the next refresh could carry the view away from the latch.
    QVERIFY(!rig.window.isLive());
}

void TestBusTimelineWindow::zoomStopsAtItsLimits()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    TimelineView *view = rig.window.view();
    // Far more notches than the limit needs, so that the scale must stop exactly on it and not
    // merely come near.
    wheel(view, 1, 200);
    QCOMPARE(view->scale().usPerPx, TimelineScale::MinUsPerPx);
    QVERIFY(!rig.window.isLive());
    // Twice as many notches as before, as this way starts at the one limit and has to reach the
    // other.
    wheel(view, -1, 400);
    QCOMPARE(view->scale().usPerPx, view->maxUsPerPx());
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(view->scale().usPerPx, TimelineScale::MinUsPerPx);
    // Hundreds of zoom steps must not drive the start of the view to infinity or NaN.
    QVERIFY(std::isfinite(view->scale().startUs));
}

void TestBusTimelineWindow::savesTheVisibleRange()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    // Brings the whole recording into view, so the visible range includes the last latch at 230
    // ms, written as #230000 in microseconds.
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

void TestBusTimelineWindow::savesTheWholeRecordingAndTheLatches()
{
    TimelineRig rig;
    rig.initAndHi();
    rig.window.show();
    // Zoomed in on the start, so that the visible range is not all.
    TimelineView *view = rig.window.view();
    // Centres on the first latch and then zooms in with the pointer at the middle, which keeps the
    // latch of 'i' at 290 ms out of the visible range.
    view->setScale(view->scale().centredOn(20'000, view->plotWidth()));
    wheel(view, 1, 40);
    QTemporaryDir dir;
    const QString visible = dir.filePath(QStringLiteral("visible.vcd"));
    const QString whole = dir.filePath(QStringLiteral("whole.vcd"));
    const QString csv = dir.filePath(QStringLiteral("latches.csv"));
    // The queue is used in the order of the clicks. The number is the filter chosen with the name:
    // for VCD, 0 saves the visible range and 1 the whole recording.
    rig.user.filesToSave = {{visible, 0}, {whole, 1}, {csv, 0}};
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveVcd"))->click();
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveVcd"))->click();
    QCOMPARE(rig.user.offeredSaveFilters.size(), 2);
    // Only the timestamp of the last latch tells the two files apart here: absent from the visible
    // range, present in the whole.
    QVERIFY(!rig.readFile(visible).contains(QStringLiteral("#290000")));
    QVERIFY(rig.readFile(whole).contains(QStringLiteral("#290000")));
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveCsv"))->click();
    const QStringList lines = rig.readFile(csv).split(QLatin1Char('\n'));
    // A header, ten latches and the empty string that split() leaves after the final newline.
    QCOMPARE(lines.size(), 1 + 10 + 1);
    QCOMPARE(lines.value(9), QStringLiteral("0.260000,250000,260000,data,0x48,'H',yes,"));
    QCOMPARE(rig.user.errors, QStringList());
}

void TestBusTimelineWindow::unwritableFileShowsTheReason()
{
    TimelineRig rig;
    rig.link.InitializeDisplay(InitVariant::Button);
    rig.window.show();
    const std::uint64_t recorded = rig.recorder.end();
    QTemporaryDir dir;
    // The directory "missing" is never created, so opening the file for writing fails.
    const QString path = dir.filePath(QStringLiteral("missing/range.vcd"));
    rig.user.filesToSave = {{path, 0}, {path, 1}, {dir.filePath("missing/latches.csv"), 0}};
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveVcd"))->click();
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveVcd"))->click();
    rig.window.findChild<QAbstractButton *>(QStringLiteral("SaveCsv"))->click();
    QCOMPARE(rig.user.errors.size(), 3);
    for (const QString &error : rig.user.errors) {
        QVERIFY2(error.startsWith(QStringLiteral("Cannot save ")), qPrintable(error));
        // The reason has to fit on one line, whatever the cause.
        QVERIFY(!error.contains(QLatin1Char('\n')));
    }
    QVERIFY(rig.user.errors[0].contains(QStringLiteral("range.vcd: ")));
    QVERIFY(!QFile::exists(path));
    // A failed save must leave the recording and the decoded rows as they were.
    QCOMPARE(rig.recorder.end(), recorded);
    QCOMPARE(rig.window.decodedList()->model()->rowCount(), 8);
}

void TestBusTimelineWindow::findMovesSelectionAndView()
{
    TimelineRig rig;
    rig.initAndHi();
    rig.window.show();
    // F3 reaches the window's shortcut only while it is the active one.
    rig.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    QListView *list = rig.window.decodedList();
    LatchFindBar *find = rig.window.findBar();
    // Clears the field first, since keyClicks() types into the text already there.
    const auto type = [&](const QString &query) {
        find->field()->clear();
        QTest::keyClicks(find->field(), query);
    };
    const auto row = [list] { return list->currentIndex().row(); };

    type(QStringLiteral("i 38"));
    QTest::keyClick(find->field(), Qt::Key_Return);
    // Row 3 is the only I 38, although it was typed in lower case: the search ignores case.
    QCOMPARE(row(), 3);
    QVERIFY(!rig.window.isLive());
    QCOMPARE(rig.window.view()->cursor(0), std::optional<double>(110'000));
    // A query that is no query says what to type and moves nothing.
    type(QStringLiteral("hello"));
    rig.window.findChild<QAbstractButton *>(QStringLiteral("FindNext"))->click();
    QCOMPARE(find->message(), QStringLiteral("Type D 41, I 01, I clear, lost or violation"));
    QCOMPARE(row(), 3);
    const struct {
        const char *query;
        Qt::KeyboardModifiers modifiers;
        int row;
        const char *message;
    } steps[] = {
        {"I function", Qt::NoModifier, 3, "No further match"},
        {"I function", Qt::ShiftModifier, 2, ""},
        {"D 69", Qt::NoModifier, 9, ""},
        {"D 69", Qt::NoModifier, 9, "No further match"},
        {"lost", Qt::ShiftModifier, 9, "No further match"},
        {"I CLEAR", Qt::ShiftModifier, 5, ""},
    };
    // Each step starts from the row the one before selected. From row 3 no function set follows,
    // and the search does not wrap round to rows 0 to 2; Shift searches backwards and finds row 2.
    // A search without a match keeps the row.
    for (const auto &step : steps) {
        type(QString::fromLatin1(step.query));
        QTest::keyClick(&rig.window, Qt::Key_F3, step.modifiers);
        QCOMPARE(row(), step.row);
        QCOMPARE(find->message(), QString::fromLatin1(step.message));
    }
    // The last match, clear display in row 5, lies at 20 + 5 * 30 = 170 ms, and the cursor went
    // there with the selection.
    QCOMPARE(rig.window.view()->cursor(0), std::optional<double>(170'000));
}

void TestBusTimelineWindow::moduleFollowsTheSelection()
{
    TimelineRig rig;
    // The module the program drives; its return home is not wanted here.
    rig.link.selectDisplayType({2, 16});
    // Drops what choosing the display type sent, so that row 0 is the first latch of the init and
    // row 7 its last.
    rig.recorder.clear();
    rig.initAndHi();
    rig.window.show();
    QListView *list = rig.window.decodedList();
    LatchModuleView *module = rig.window.moduleView();
    // Nothing is selected yet, so there is no moment to show.
    QVERIFY(module->state().isEmpty());
    list->setCurrentIndex(list->model()->index(7, 0));
    QCOMPARE(module->caption(),
             QStringLiteral("After 0.230000 s  I 0C display on, cursor off, blink off"));
    // Step through the latches as a teacher does, with the arrow keys.
    const struct {
        Qt::Key key;
        const char *state;
        const char *firstRow;
    } steps[] = {
        {Qt::Key_Down, "AC 0x01 DDRAM, cursor row 1, column 2", "H"},
        {Qt::Key_Down, "AC 0x02 DDRAM, cursor row 1, column 3", "Hi"},
        {Qt::Key_Up, "AC 0x01 DDRAM, cursor row 1, column 2", "H"},
        {Qt::Key_Home, "AC 0x00 DDRAM, cursor row 1, column 1, display off", ""},
    };
    // From row 7 the keys lead to rows 8, 9, 8 and 0. The address counter counts the characters
    // written, so 0x01 puts the cursor in column 2. Home goes back to the first function set,
    // before the display was switched on.
    for (const auto &step : steps) {
        QTest::keyClick(list, step.key);
        QCOMPARE(module->state(), QString::fromLatin1(step.state));
        const QWidget *panel = module->findChild<QWidget *>(QStringLiteral("LatchModulePanel"));
        // The first line of the description is the display's upper row; trimming removes the
        // blanks that fill it up.
        QCOMPARE(panel->accessibleDescription().section(QLatin1Char('\n'), 0, 0).trimmed(),
                 QString::fromLatin1(step.firstRow));
    }
    // The live module has gone on; the view keeps the moment chosen.
    rig.link.WriteInstruction(0x01);
    // Refreshes directly instead of waiting for the timer, so the new latch is certain to have
    // been taken in before the check.
    rig.window.refresh();
    QCOMPARE(module->state(), QStringLiteral("AC 0x00 DDRAM, cursor row 1, column 1, display off"));
}

QTEST_MAIN(TestBusTimelineWindow)
#include "tst_bustimelinewindow.moc"
