/*
 * Drives the shift panel inside a main window whose port traffic goes into a log, and compares
 * that log as text. In an entry, W is a write with its address and value, and P is a pause in
 * milliseconds. A looped press does not return until Loop is unticked or the program ends, so the
 * tests queue their timers before the click, and these fire inside the press's own wait. The rig
 * is rebuilt for each test row, and the watch timer is disconnected after it, so no handler of one
 * row runs in the next.
 */
#include "FakeUserInteraction.h"
#include "Latches.h"
#include "MainWindowRig.h"
#include "ui/main/ShiftPanel.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/ProgramFont.h"
#include "ui/widgets/SlidingPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTimer>

// The shift control: the bytes an arrow puts on the bus, counted and looped,
// a press nested in the loop's wait, the end of the program during a press,
// the caption of the shift kind, the cover, and the keyboard under the cover.
class TestShiftControl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void press_data();
    void press();
    void loopPulsesUntilCleared_data();
    void loopPulsesUntilCleared();
    void arrowsWaitWhileALoopRuns();
    void endingStopsThePress_data();
    void endingStopsThePress();
    void captionFollowsTheShiftKind();
    void cover_data();
    void cover();
    void keyboardUnderTheCover();
    void pastedCountRefusedInABox();
    void shposRefusesWhatItsLimitRefuses_data();
    void shposRefusesWhatItsLimitRefuses();

private:
    ShiftPanel *panel() const { return m_rig->window.shiftPanel(); }
    SlidingPanel *theCover() const { return panel()->cover(); }
    // CheckBox1 chooses between display and cursor shift; CheckBox2 keeps the press repeating
    // until it is unticked.
    QCheckBox *displayShift() const { return m_rig->find<QCheckBox>("CheckBox1"); }
    QCheckBox *loop() const { return m_rig->find<QCheckBox>("CheckBox2"); }
    NumberEdit *shpos() const { return m_rig->find<NumberEdit>("shpos"); }
    QString log() const { return m_rig->rig.log.joined(); }
    void showWindow();
    // Unticks Loop in the first wait after `pulses` Enable pulses have dropped;
    // the repetition that the wait belongs to still ends its pulse.
    void clearLoopAfter(int pulses);

    // Made in init() and dropped in cleanup(), so the accessors above work only while a test row
    // runs.
    std::unique_ptr<MainWindowRig> m_rig;
    // Lives as long as the test object and so outlasts m_rig, which its handler reads.
    QTimer m_watch;
};

namespace {

// With times at 0 the result is an empty string, which joined() then leaves out.
QString repeated(const QString &entries, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << entries;
    return list.join(QStringLiteral(" | "));
}

// Skipping empty parts keeps a count of 0 from leaving a stray bar: the byte, an empty part and
// LoopedPulse give W 378 1C | W 37A 0C | W 37A 08.
QString joined(std::initializer_list<QString> parts)
{
    QStringList list;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            list << part;
    }
    return list.join(QStringLiteral(" | "));
}

// E goes up with 0C, the step delay of 10 ms passes, and E drops with 08, the edge on which the
// controller takes the byte.
const QString CountedPulse = QStringLiteral("W 37A 0C | P 10 | W 37A 08");
// After the text's data, RS is set low with E low before the first pulse.
const QString RsSetUp = QStringLiteral("W 37A 08");
// The same two edges without a P entry, which is how the expected logs tell a looped pulse from a
// counted one.
const QString LoopedPulse = QStringLiteral("W 37A 0C | W 37A 08");

} // namespace

void TestShiftControl::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestShiftControl::init()
{
    m_rig = std::make_unique<MainWindowRig>();
}

void TestShiftControl::cleanup()
{
    // The timer goes before the rig because its handler reads m_rig. Without the disconnect, a
    // later clearLoopAfter() would add a second handler beside the old one, with the old
    // threshold.
    m_watch.stop();
    m_watch.disconnect();
    m_rig.reset();
}

void TestShiftControl::showWindow()
{
    m_rig->window.show();
    // QApplication::focusWidget() gives null while none of the program's windows is active, so the
    // keyboard test depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->window));
}

void TestShiftControl::clearLoopAfter(int pulses)
{
    // An interval of 0 fires whenever the event loop comes round, which puts the check inside the
    // waits of a press. The handler takes pulses by value, since this method has returned by the
    // time it runs. The timer is not stopped by the untick; it goes on until cleanup(), and
    // unticking a clear box changes nothing.
    m_watch.setInterval(0);
    connect(&m_watch, &QTimer::timeout, this, [this, pulses] {
        // Counts drops of E, so a pulse still under way does not count yet. An RsSetUp entry looks
        // the same as a drop, but the tests that call this send no text first and have none in
        // their log.
        if (m_rig->rig.log.count(QStringLiteral("W 37A 08")) >= pulses)
            loop()->setChecked(false);
    });
    m_watch.start();
}

void TestShiftControl::press_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<int>("column"); // of the tracked cursor, from 16

    // The byte is 10 hex, plus 08 for a display shift, plus 04 for a shift to the right: 10 + 08 +
    // 04 gives 1C, and 10 alone shifts the cursor left. It is put on the data port once, and the
    // pulses strobe that same byte again.
    QTest::newRow("right, design values: one display shift")
        << "right_shift_but" << true << 1 << joined({"W 378 1C", RsSetUp, CountedPulse}) << 16;
    // Three pulses for one data write; the tracked column goes from 16 to 16 - 3 = 13.
    QTest::newRow("left, cursor shift, count 3")
        << "left_shift_but" << false << 3
        << joined({"W 378 10", RsSetUp, repeated(CountedPulse, 3)}) << 13;
    QTest::newRow("right, cursor shift")
        << "right_shift_but" << false << 1 << joined({"W 378 14", RsSetUp, CountedPulse}) << 17;
    // Two pulses as well, but a display shift leaves the tracked column at 16.
    QTest::newRow("left, display shift, count 2")
        << "left_shift_but" << true << 2 << joined({"W 378 18", RsSetUp, repeated(CountedPulse, 2)})
        << 16;
    // Without a pulse the controller does not take the byte, and RS is not set up either, so the
    // log ends after the data write.
    QTest::newRow("count 0: the byte alone") << "right_shift_but" << true << 0 << "W 378 1C" << 16;
}

void TestShiftControl::press()
{
    QFETCH(QString, arrow);
    QFETCH(bool, display);
    QFETCH(int, count);
    QFETCH(QString, bus);
    QFETCH(int, column);

    // The cursor after the design text: row 1, column 16. A cursor shift
    // moves it with the controller's; a display shift leaves it.
    m_rig->click("Button7");
    // Drops the writes of the text just sent, which would otherwise stand before the shift in the
    // comparison.
    m_rig->rig.log.clear();

    displayShift()->setChecked(display);
    shpos()->setValue(count);
    m_rig->click(qPrintable(arrow));

    QCOMPARE(log(), bus);
    QCOMPARE(m_rig->display().cursorRow(), 1);
    QCOMPARE(m_rig->display().cursorColumn(), column);
    // The status bar must show the same column as the tracked cursor, and the state must be back
    // at Ready once the press is over.
    QCOMPARE((QStringList{m_rig->panel(StatusPanels::Row), m_rig->panel(StatusPanels::Column),
                          m_rig->panel(StatusPanels::State)}),
             (QStringList{"Row:1", QStringLiteral("Column:%1").arg(column), "Ready"}));
}

void TestShiftControl::loopPulsesUntilCleared_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("count 0") << 0;
    QTest::newRow("count 2, then the loop") << 2;
}

void TestShiftControl::loopPulsesUntilCleared()
{
    QFETCH(int, count);

    shpos()->setValue(count);
    loop()->setChecked(true);
    // The threshold includes the counted pulses: with count 2 it is 4, reached after 2 counted and
    // 2 looped drops. The next wait unticks Loop, and the pulse it belongs to becomes the third
    // looped one. The watch must be running before the click, which does not return while Loop is
    // ticked.
    clearLoopAfter(count + 2);
    m_rig->click("right_shift_but");

    // The looped pulses wait with the window's messages, not with the step
    // delay; a repetition under way when Loop is cleared ends its pulse.
    QCOMPARE(log(), joined({"W 378 1C", repeated(CountedPulse, count), repeated(LoopedPulse, 3)}));
}

void TestShiftControl::arrowsWaitWhileALoopRuns()
{
    loop()->setChecked(true);
    bool leftEnabled = true;
    // Fires from the wait inside the click on the right arrow below. The untick is queued before
    // the left arrow is pressed, so it is already pending whatever that press does.
    QTimer::singleShot(0, this, [&] {
        // In the first press's wait: the other arrow takes no press.
        QTimer::singleShot(0, this, [this] { loop()->setChecked(false); });
        // Noted here and checked after the loop, because a failed check inside the lambda would
        // return from the lambda alone.
        leftEnabled = m_rig->find("left_shift_but")->isEnabled();
        m_rig->click("left_shift_but");
    });
    m_rig->click("right_shift_but");

    QVERIFY(!leftEnabled);
    QCOMPARE(log(), joined({"W 378 1C", CountedPulse, LoopedPulse}));
    // One counted and one looped shift to the right. A left press that got through would show up
    // as an 18.
    QCOMPARE(latchedBytes(m_rig->rig.log), QStringLiteral("[1C][1C]"));
    QVERIFY(m_rig->find("left_shift_but")->isEnabled());
}

void TestShiftControl::endingStopsThePress_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("bus");

    QTest::newRow("window closed while a looped shift waits")
        << "loop" << joined({"W 378 1C", CountedPulse});
    QTest::newRow("window closed after an arrow pressed in a looped shift")
        << "nested" << joined({"W 378 1C", CountedPulse});
    // E is still up when the end comes, and the log stops there: no drop of E and none of the
    // other four pulses.
    QTest::newRow("termination signal during the counted shifts") << "counted"
                                                                  << "W 378 1C | W 37A 0C | P 10";
}

void TestShiftControl::endingStopsThePress()
{
    QFETCH(QString, when);
    QFETCH(QString, bus);

    MainWindow &window = m_rig->window;
    // As the program runs: closing the main window ends the message loop.
    connect(&window, &MainWindow::closed, qApp, &QApplication::quit);
    showWindow();
    loop()->setChecked(true);
    // Stays at -1 until the end has come. The pause hook tests it so as to end the program once,
    // and the check after exec() uses it to see that the end came at all.
    qsizetype writesAtTheEnd = -1;
    // The length of the log is taken before anything is ended, so a later write makes the final
    // comparison fail. The counted case raises the ending itself and leaves the window open; the
    // others close the window.
    const auto end = [&] {
        writesAtTheEnd = m_rig->rig.log.entries().size();
        if (when == QLatin1String("counted")) {
            m_rig->rig.link.ending().raise();
            qApp->quit();
        } else {
            window.close();
        }
    };

    if (when == QLatin1String("counted")) {
        shpos()->setValue(5);
        // Queued timers get their turn in the looped wait, after the counted pulses, so they would
        // come too late for this case. The rig's pause hook reaches the first counted pulse
        // instead, right after its P entry.
        m_rig->rig.onPause = [&] {
            if (writesAtTheEnd < 0)
                end();
        };
    }
    // Each nested timer lies one wait deeper: exec() runs the outer one, whose right press waits
    // and runs the next. In the nested case end is queued before the left arrow is pressed, so it
    // comes in a turn after that press.
    QTimer::singleShot(0, this, [&] {
        if (when == QLatin1String("nested")) {
            QTimer::singleShot(0, this, [&] {
                QTimer::singleShot(0, this, end);
                m_rig->click("left_shift_but");
            });
        } else if (when == QLatin1String("loop")) {
            QTimer::singleShot(0, this, end);
        }
        m_rig->click("right_shift_but");
    });
    QApplication::exec();

    QVERIFY(writesAtTheEnd >= 0);
    QCOMPARE(log(), bus);
    QCOMPARE(m_rig->rig.log.entries().size(), writesAtTheEnd);
}

void TestShiftControl::captionFollowsTheShiftKind()
{
    // The box starts ticked; two clicks take it to the cursor shift and back, which gives three
    // captions.
    QStringList captions{displayShift()->text()};
    for (int toggle = 0; toggle < 2; ++toggle) {
        displayShift()->click();
        captions << displayShift()->text();
    }
    QCOMPARE(captions, (QStringList{"Display Shift Selected", "Cursor Shift Selected",
                                    "Display Shift Selected"}));
}

void TestShiftControl::cover_data()
{
    QTest::addColumn<QString>("opener");

    QTest::newRow("click on the label") << "Label3";
    QTest::newRow("click on the picture") << "Image1";
    QTest::newRow("click on the cover's edge") << "antMovablePanel1";
    QTest::newRow("over the check box") << "CheckBox1";
    QTest::newRow("the menu's entry") << "menu";
}

void TestShiftControl::cover()
{
    QFETCH(QString, opener);

    showWindow();
    auto *checkBox = displayShift();
    // The box's geometry is in the panel's coordinates, so clicks at this point are mapped from
    // panel().
    const QPoint overCheckBox = checkBox->geometry().center();
    const auto clickAt = [&](QWidget *widget, const QPoint &point) {
        // Through the window, to whichever control lies under the point.
        QTest::mouseClick(m_rig->window.windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&m_rig->window, point));
    };
    // Closed, the cover stands at y = 1; open, it stands 100 px higher, at -99.
    QCOMPARE(theCover()->pos(), QPoint(0, 1));
    // childAt() gives the innermost widget under the point. Here that is a part of the cover and
    // not the check box below it.
    QCOMPARE(panel()->childAt(overCheckBox)->parentWidget(), theCover());

    if (opener == QLatin1String("menu")) {
        panel()->openCover();
    } else if (opener == QLatin1String("CheckBox1")) {
        // The cover takes the click; the box stays ticked.
        clickAt(panel(), overCheckBox);
    } else if (opener == QLatin1String("antMovablePanel1")) {
        // The picture covers all but the cover's rightmost column.
        clickAt(theCover(), {theCover()->width() - 1, theCover()->height() / 2});
    } else {
        auto *part = m_rig->find<QWidget>(qPrintable(opener));
        clickAt(part, part->rect().center());
    }
    // Movement has to be seen first, as the wait for standstill would also pass on a cover that
    // had not started.
    QVERIFY(theCover()->isMoving());
    QTRY_VERIFY(!theCover()->isMoving());
    QCOMPARE(theCover()->pos(), QPoint(0, -99));
    QVERIFY(checkBox->isChecked());

    // Uncovered, the box takes the click itself.
    clickAt(panel(), overCheckBox);
    QVERIFY(!checkBox->isChecked());

    m_rig->click("BitBtn1");
    QTRY_VERIFY(!theCover()->isMoving());
    QCOMPARE(theCover()->pos(), QPoint(0, 1));
    QCOMPARE(panel()->childAt(overCheckBox)->parentWidget(), theCover());
}

void TestShiftControl::keyboardUnderTheCover()
{
    showWindow();
    // The cover opens from the keyboard and hands the focus on.
    theCover()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(theCover(), Qt::Key_Space);
    // Checked without waiting, so the focus has to move as soon as the key opens the cover, not
    // when the slide ends.
    QCOMPARE(QApplication::focusWidget(), displayShift());
    QStringList reached{QApplication::focusWidget()->objectName()};
    // Five Tabs after CheckBox1 make six names. The key steps further down rely on this order.
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, (QStringList{"CheckBox1", "shpos", "left_shift_but", "right_shift_but",
                                   "CheckBox2", "BitBtn1"}));

    // One step back from BitBtn1 is CheckBox2, and the next Backtab leads to the right arrow.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Loop on
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Set before the key, since the press does not return while Loop is ticked. The counted pulse
    // alone meets the threshold of 1, so the first looped wait unticks the box and one looped
    // pulse follows.
    clearLoopAfter(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(log(), joined({"W 378 1C", CountedPulse, LoopedPulse}));

    // Close, from the keyboard too, gives the focus back to the cover.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The second Tab goes from CheckBox2 to BitBtn1, which relies on the press having left the
    // focus on the right arrow.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), theCover());
    QTRY_COMPARE(theCover()->raisedBy(), 0);
}

void TestShiftControl::pastedCountRefusedInABox()
{
    FakeUserInteraction user;
    m_rig->window.shiftPanel()->setUserInteraction(user);
    QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
    shpos()->setText(QStringLiteral("3"));
    // Typing drops a minus and keeps the digits, but a paste is refused whole: the field still
    // holds 3, neither 5 nor nothing.
    shpos()->pasteFiltered();
    QCOMPARE(user.errors, QStringList{"Shift count: '-5' is not a count: 0 to 100000000"});
    QCOMPARE(shpos()->text(), QStringLiteral("3"));
}

void TestShiftControl::shposRefusesWhatItsLimitRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("the limit itself") << "100000000"
                                      << "100000000";
    // Keys arrive one at a time. After eight the field holds 10000000; the ninth would make
    // 100000001, above 100000000, and is dropped.
    QTest::newRow("a ninth digit above the limit") << "100000001"
                                                   << "10000000";
    // Nine digits already make the limit itself, so the tenth finds no room.
    QTest::newRow("a tenth digit") << "1000000000"
                                   << "100000000";
    // The value would be 1 and within the limit, so here it is the length that refuses the tenth
    // character.
    QTest::newRow("nine zeros and a one: too long") << "0000000001"
                                                    << "000000000";
    QTest::newRow("minus and letters dropped") << "-2a"
                                               << "2";
}

void TestShiftControl::shposRefusesWhatItsLimitRefuses()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);

    // Typed digits would otherwise join the count that is already in the field.
    shpos()->clear();
    QTest::keyClicks(shpos(), typed);
    QCOMPARE(shpos()->text(), text);
    // toInt() reads 000000000 as 0, so this also covers a field of leading zeros.
    QCOMPARE(shpos()->value(), text.toInt());
}

QTEST_MAIN(TestShiftControl)
#include "tst_shiftcontrol.moc"
