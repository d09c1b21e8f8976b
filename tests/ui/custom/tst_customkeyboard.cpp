/*
 * Drives the window through key events sent to whichever widget has the focus, and reads the
 * result from the fields, the focus and the port log. Each test begins from a fresh, active window
 * with an empty grid. The focus is asked for again before each key, because a Tab or an arrow may
 * have moved it to another widget. Object names identify the stops, so the tests depend on the
 * names given to the controls.
 */
#include "CustomRig.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

// The custom-characters window without a mouse: the Tab order, the grid as
// one stop that the arrow keys walk, the editing buttons and the help text.
class TestCustomKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_rig.reset(); }

    void tabReachesEveryAction();
    void arrowsWalkTheGrid_data();
    void arrowsWalkTheGrid();
    void editingButtonsFromTheKeyboard_data();
    void editingButtonsFromTheKeyboard();
    void helpTextIsReadOnly();

private:
    CustomCharactersWindow *window() const { return m_rig->window(); }
    QWidget *focus() const { return QApplication::focusWidget(); }

    std::unique_ptr<CustomRig> m_rig;
};

// QApplication::focusWidget() is null while no window of the program is active, and every test
// here sends keys to it, so the window has to be active before a test starts.
void TestCustomKeyboard::init()
{
    m_rig = std::make_unique<CustomRig>();
    window()->show();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void TestCustomKeyboard::tabReachesEveryAction()
{
    m_rig->find<NumberEdit>("dec1")->setFocus(Qt::TabFocusReason);
    QWidget *first = focus();
    QStringList reached;
    // Tabs on until the first field has the focus again. A name seen twice means the order closed
    // into a smaller ring that leaves out the start; the limit of 120 is far above the 41 stops
    // expected below and ends a walk that never returns.
    for (int step = 0; step < 120; ++step) {
        QVERIFY(focus());
        QVERIFY2(focus()->isVisible(), qPrintable(focus()->objectName()));
        QCOMPARE(focus()->window(), window());
        QVERIFY2(!reached.contains(focus()->objectName()), qPrintable(focus()->objectName()));
        reached << focus()->objectName();
        QTest::keyClick(focus(), Qt::Key_Tab);
        if (focus() == first)
            break;
    }
    QCOMPARE(focus(), first);

    // Lists what must be reached, in no particular order: 4 single stops, 8 rows of 3 fields and a
    // Send button, and 5 editing buttons, 41 in all. Further stops would not fail the test.
    QStringList expected{"Shape1", "Memo1", "copyCode", "pasteCode"};
    for (int row = 1; row <= 8; ++row) {
        for (const char *kind : {"dec", "hex", "bin"})
            expected << QLatin1String(kind) + QString::number(row);
        expected << QStringLiteral("BitBtn%1").arg(row);
    }
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("SpeedButton%1").arg(n);
    for (const QString &name : expected)
        QVERIFY2(reached.contains(name), qPrintable(name));
    // The forty dots are one stop.
    const auto dots = std::count_if(reached.cbegin(), reached.cend(), [](const QString &name) {
        return name.startsWith(QLatin1String("Shape"));
    });
    QCOMPARE(dots, 1);
    // Nothing was typed: passing through the fields refused nothing and
    // changed nothing.
    QCOMPARE(m_rig->disagreement(), QString());
    QVERIFY(m_rig->rig.log.isEmpty());
}

// Dots are numbered along the rows, five to a row, and the leftmost counts 16, the rightmost 1.
// Right and down from Shape1 lead to Shape2 and Shape7, the second dot of row 2, so Space there
// gives that row 8.
void TestCustomKeyboard::arrowsWalkTheGrid_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("shape");
    // dec1 to dec8 afterwards
    QTest::addColumn<QString>("rows");

    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const int space = Qt::Key_Space;
    QTest::newRow("the stop is the first dot") << QList<int>{} << 1 << "0 0 0 0 0 0 0 0";
    QTest::newRow("space lights it") << QList<int>{space} << 1 << "16 0 0 0 0 0 0 0";
    QTest::newRow("space twice clears it") << QList<int>{space, space} << 1 << "0 0 0 0 0 0 0 0";
    QTest::newRow("right, down, space") << QList<int>{right, down, space} << 7 << "0 8 0 0 0 0 0 0";
    QTest::newRow("left and up stop at the edge") << QList<int>{left, up} << 1 << "0 0 0 0 0 0 0 0";
    QTest::newRow("end of the row, space")
        << QList<int>{int(Qt::Key_End), space} << 5 << "1 0 0 0 0 0 0 0";
    // Eight steps down in a grid of eight rows: seven reach the last row and the eighth must stay
    // there. Its first dot is 7 * 5 + 1 = 36.
    QTest::newRow("to the bottom row")
        << QList<int>{down, down, down, down, down, down, down, down, space} << 36
        << "0 0 0 0 0 0 0 16";
}

void TestCustomKeyboard::arrowsWalkTheGrid()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, shape);
    QFETCH(QString, rows);

    // Shift+Tab from the first field comes back to the grid.
    m_rig->find<NumberEdit>("dec1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus()->objectName(), QStringLiteral("Shape1"));

    // The focus moves from dot to dot, so each key goes to the dot the previous one reached.
    for (const int key : keys)
        QTest::keyClick(focus(), Qt::Key(key));

    QCOMPARE(focus()->objectName(), QStringLiteral("Shape%1").arg(shape));
    QStringList values;
    for (int row = 1; row <= 8; ++row)
        values << m_rig->find<NumberEdit>(qPrintable(QStringLiteral("dec%1").arg(row)))->text();
    QCOMPARE(values.join(QLatin1Char(' ')), rows);
    QCOMPARE(m_rig->disagreement(), QString());
    // The focus frame must surround the dot that has the focus now, not the one where the walk
    // began.
    auto *ring = window()->calculator()->findChild<QFocusFrame *>();
    QVERIFY(ring && ring->isVisible());
    QVERIFY(ring->geometry().contains(focus()->geometry()));
}

// The grid starts empty, so Fill and Invert both end with 31 in the first row. The last row
// presses Alt+F while another button has the focus: the shortcut must work from there.
void TestCustomKeyboard::editingButtonsFromTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("row1");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Fill by Tab and Space")
        << "SpeedButton2" << int(Qt::Key_Space) << none << "31 1f 11111";
    QTest::newRow("Invert by Tab and Space")
        << "SpeedButton3" << int(Qt::Key_Space) << none << "31 1f 11111";
    QTest::newRow("Fill by Alt+F on its way")
        << "SpeedButton1" << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier)
        << "31 1f 11111";
}

void TestCustomKeyboard::editingButtonsFromTheKeyboard()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, row1);

    // Reached as the keyboard reaches it: Tab from the last field, before
    // the Send buttons.
    m_rig->find<NumberEdit>("bin8")->setFocus(Qt::TabFocusReason);
    // Editing buttons have to come before the Send buttons in the Tab order. The check also ends
    // the loop if the wanted button is never met, as the Tab order runs through the Send buttons
    // sooner or later.
    while (focus()->objectName() != button) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        QVERIFY(!focus()->objectName().startsWith(QLatin1String("BitBtn")));
    }
    QTest::keyClick(focus(), Qt::Key(key), modifiers);

    const BitmapCalculator *calculator = window()->calculator();
    // A shortcut clicks after the button has shown itself pressed.
    QTRY_COMPARE(calculator->dec(0)->text() + QLatin1Char(' ') + calculator->hex(0)->text() +
                     QLatin1Char(' ') + calculator->bin(0)->text(),
                 row1);
}

void TestCustomKeyboard::helpTextIsReadOnly()
{
    auto *memo = m_rig->find<QPlainTextEdit>("Memo1");
    const QString before = memo->toPlainText();
    memo->setFocus(Qt::TabFocusReason);
    // The keys go to the text itself, so it is its own refusal that keeps them out and not a
    // missing focus.
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QCOMPARE(memo->toPlainText(), before);
    // Tab leaves it rather than typing into it.
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(focus() != memo);
    QCOMPARE(memo->toPlainText(), before);
}

QTEST_MAIN(TestCustomKeyboard)
#include "tst_customkeyboard.moc"
