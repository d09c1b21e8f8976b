/*
 * Drives the main window with simulated key strokes and checks where the focus goes and what the
 * keys change. Each data row gets a new rig with a shown, active window, because the tests rely on
 * QApplication::focusWidget(), which needs an active window. A test gives a control the focus,
 * clears the bus log, sends one key and then compares the control's value, the recorded writes or
 * the number of clicks. The Tab test instead walks the focus round the window once and studies the
 * order.
 */
#include "MainWindowRig.h"
#include "ui/main/DelayPanel.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/widgets/PinLamp.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

// The main window without a mouse: Tab reaches every control, the scroll
// bars and lamps answer their keys, Return presses a button.
class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabReachesEveryControl();
    void scrollBarKeys_data();
    void scrollBarKeys();
    void spaceOnALamp_data();
    void spaceOnALamp();
    void returnPressesAButton_data();
    void returnPressesAButton();

private:
    // Rebuilt by init() for each row, so values and focus left by one row do not reach the next.
    std::unique_ptr<MainWindowRig> m_rig;
};

void TestFocus::initTestCase()
{
    // The font is set before the first window exists, so the windows are built with it.
    QApplication::setFont(programFont());
}

void TestFocus::init()
{
    m_rig = std::make_unique<MainWindowRig>();
    // The monitor's refresh would overwrite the fields as the focus passes.
    QObject::disconnect(&m_rig->rig.link.changes(), &ChangeNotice::changed, m_rig->window.monitor(),
                        nullptr);
    m_rig->window.show();
    // If the window does not become active, the failure here makes QTest skip the test function,
    // so it does not run without a focus.
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->window));
}

void TestFocus::cleanup()
{
    m_rig.reset();
}

void TestFocus::tabReachesEveryControl()
{
    // Nobody has set a focus yet, so this is the widget the window chose for itself when shown.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("clear"));

    QStringList reached;
    // The limit of 200 steps ends the walk if the focus gets stuck or circles without coming back
    // to the first widget; the comparison after the loop then fails.
    for (int step = 0; step < 200; ++step) {
        QWidget *focus = QApplication::focusWidget();
        // Noted before the Tab is sent, so the list starts with "clear" and its last entry is the
        // stop just before the focus wraps round.
        reached << focus->objectName();
        // The text box too: a tab in a text only ends the row.
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    QCOMPARE(QApplication::focusWidget(), first);

    // A sample of stops, not the full list. The first lamp stands for the whole row of lamps.
    const QStringList expected{"Button7", "Edit2", "loop", "ScrollBar1", "ritardo", "AMAdvLed1"};
    for (const QString &name : expected)
        QVERIFY2(reached.contains(name), qPrintable(name));
    // The lamps are one stop; the arrow keys walk them.
    for (int pin = 2; pin <= 25; ++pin)
        QVERIFY(!reached.contains(QStringLiteral("AMAdvLed%1").arg(pin)));
    // The delay comes last, the monitor's scroll bar just before it.
    QCOMPARE(reached.constLast(), QStringLiteral("ritardo"));
    QCOMPARE(reached.at(reached.size() - 2), QStringLiteral("ScrollBar1"));
}

void TestFocus::scrollBarKeys_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("start");
    // Keys are stored as int in the table and cast back to Qt::Key where they are sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");

    // fromTen is the value expected after one key press with the bar at 10.
    struct Move {
        const char *name;
        Qt::Key key;
        int fromTen;
    };
    // Both bars step by one, a page included; Up and Left go towards 0.
    const Move moves[] = {{"up", Qt::Key_Up, 9},          {"down", Qt::Key_Down, 11},
                          {"left", Qt::Key_Left, 9},      {"right", Qt::Key_Right, 11},
                          {"page up", Qt::Key_PageUp, 9}, {"page down", Qt::Key_PageDown, 11},
                          {"home", Qt::Key_Home, 0}};
    // Two bars with seven moves each give 14 rows. End is kept apart below because the bars have
    // different maximums, 255 and 10000.
    for (const char *bar : {"ScrollBar1", "ritardo"}) {
        for (const Move &move : moves)
            QTest::addRow("%s %s", bar, move.name) << bar << 10 << int(move.key) << move.fromTen;
    }
    QTest::newRow("ScrollBar1 end") << "ScrollBar1" << 10 << int(Qt::Key_End) << 255;
    QTest::newRow("ritardo end") << "ritardo" << 10 << int(Qt::Key_End) << 10000;
}

void TestFocus::scrollBarKeys()
{
    QFETCH(QString, bar);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, value);

    auto *scrollBar = m_rig->window.findChild<QScrollBar *>(bar);
    QVERIFY(scrollBar);
    scrollBar->setValue(start);
    scrollBar->setFocus();
    QCOMPARE(QApplication::focusWidget(), scrollBar);
    // Cleared after the start value is set, so that only what the key itself causes is compared.
    m_rig->rig.log.clear();

    QTest::keyClick(scrollBar, Qt::Key(key));

    QCOMPARE(scrollBar->value(), value);
    // The same change as a move with the mouse.
    if (bar == QLatin1String("ScrollBar1")) {
        // Two hex digits, padded with 0 and in capitals: 9 gives "W 378 09", 11 gives "W 378 0B"
        // and 255 gives "W 378 FF". Comparing the whole log also shows that the key caused exactly
        // one write.
        QCOMPARE(m_rig->rig.log.joined(),
                 QStringLiteral("W 378 %1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    } else {
        // The delay has to arrive in three places: the link that uses it, the label and the status
        // bar.
        QCOMPARE(m_rig->rig.link.DelayMs(), float(value));
        QCOMPARE(m_rig->find<QLabel>("Label1")->text(), QString::number(value));
        QCOMPARE(m_rig->panel(StatusPanels::Delay), QString::number(value));
    }
}

void TestFocus::spaceOnALamp_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<QString>("writes");

    // The data register starts at 00, so flipping the bit of pin 2, the lowest, writes 01.
    QTest::newRow("data lamp flips its bit") << 2 << "W 378 01";
    QTest::newRow("strobe lamp writes nothing") << 1 << "";
    QTest::newRow("ground lamp writes nothing") << 18 << "";
}

void TestFocus::spaceOnALamp()
{
    QFETCH(int, pin);
    QFETCH(QString, writes);

    // The value is put into the port directly and the monitor is told to read it by hand, because
    // init() has cut the signal that would refresh it.
    m_rig->rig.io.setValue(0x378, 0x00);
    m_rig->window.monitor()->refreshRegisters();
    PinLamp *lamp = m_rig->window.monitor()->lamp(pin);
    // Focus is set directly since Tab stops at one lamp only; the other lamps are normally reached
    // with the arrow keys.
    lamp->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), lamp);
    m_rig->rig.log.clear();

    QTest::keyClick(lamp, Qt::Key_Space);

    QCOMPARE(m_rig->rig.log.joined(), writes);
}

void TestFocus::returnPressesAButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");

    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("return") << "home" << int(Qt::Key_Return) << none << 1;
    // The keypad's Enter arrives with KeypadModifier set, so a button may not simply insist on
    // having no modifiers. Ctrl, two rows below, must still block the click.
    QTest::newRow("keypad enter") << "home" << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("space, for comparison") << "home" << int(Qt::Key_Space) << none << 1;
    QTest::newRow("ctrl+return") << "home" << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("return on a monitor button") << "Button3" << int(Qt::Key_Return) << none << 1;
    // Loop is found as a QAbstractButton too, but Return must leave it alone.
    QTest::newRow("return on Loop, no push button") << "loop" << int(Qt::Key_Return) << none << 0;
}

void TestFocus::returnPressesAButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);

    // find() without a type looks for a QAbstractButton, which covers the push buttons as well as
    // the Loop box.
    QAbstractButton *button = m_rig->find(qPrintable(focus));
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::keyClick(button, Qt::Key(key), modifiers);

    // An exact count, so a key that clicked twice would fail as well.
    QCOMPARE(clicked.count(), clicks);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
