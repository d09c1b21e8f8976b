/*
 * Tests the on-screen keyboard from three sides. Clicks on its keys are compared with the exact
 * bus writes and the tracked cursor; the keyboard's signal is used where only the sequence of
 * characters matters. The geometry test looks at the shown keys, and the arrow tests check the
 * neighbour search on the key table first and then real key strokes in an active window. Shift,
 * Caps and the current key are state kept by the keyboard, so each data row begins with a newly
 * built window.
 */
#include "MainWindowRig.h"
#include "ui/main/KeyboardLayout.h"
#include "ui/main/OnScreenKeyboard.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>

// The on-screen keyboard: the character of each key under Shift and Caps,
// straight to the LCD with no pause, and the keys that send nothing.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void characters_data();
    void characters();
    void keyAdvancesTheTrackedCursor();
    void keyOnAFullRowStartsTheNextRow();
    void keysThatSendNothing_data();
    void keysThatSendNothing();
    void shiftLastsOneKeyPressCapsStays();
    void keysFitAndReadAtTheDesignSize();
    void arrowsMoveBetweenKeys_data();
    void arrowsMoveBetweenKeys();
    void keysFromTheKeyboard_data();
    void keysFromTheKeyboard();

private:
    // A key's byte after an instruction (the start's initialisation):
    // RS is set high with E low before E rises.
    QString dataWrite(char byte) const
    {
        // For 'a' this gives "W 378 61 | W 37A 00 | W 37A 04 | W 37A 00". The cast to quint8 keeps
        // a char above 7F from turning negative and printing more than two digits. The text
        // contains no "P", so a comparison with it also proves that the key did not pause.
        return QStringLiteral("W 378 %1 | W 37A 00 | W 37A 04 | W 37A 00")
            .arg(int(quint8(byte)), 2, 16, QLatin1Char('0'))
            .toUpper();
    }

    std::unique_ptr<MainWindowRig> m_rig;
};

void TestKeyboard::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestKeyboard::init()
{
    // Building the rig starts the window and clears the log, so a test sees only the writes of its
    // own clicks.
    m_rig = std::make_unique<MainWindowRig>();
}

void TestKeyboard::cleanup()
{
    m_rig.reset();
}

void TestKeyboard::characters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("caps");
    QTest::addColumn<char>("character");

    // Each key is listed once with its two characters, and the loop below makes four rows of it,
    // 52 in all.
    const struct {
        const char *key;
        char plain;
        char shifted;
    } keys[] = {
        {"keyA", 'a', 'A'},          {"keyQ", 'q', 'Q'},           {"keyM", 'm', 'M'},
        {"keyGrave", '`', '~'},      {"key1", '1', '!'},           {"key7", '7', '&'},
        {"key0", '0', ')'},          {"keyEquals", '=', '+'},      {"keyLeftBracket", '[', '{'},
        {"keyBackslash", '\\', '|'}, {"keyApostrophe", '\'', '"'}, {"keySlash", '/', '?'},
        {"keySpace", ' ', ' '},
    };
    for (const auto &key : keys) {
        QTest::addRow("%s", key.key) << key.key << false << false << key.plain;
        QTest::addRow("%s with Shift", key.key) << key.key << true << false << key.shifted;
        // Caps works on each of these keys like Shift, not on letters alone: "key1" gives '!'.
        QTest::addRow("%s with Caps", key.key) << key.key << false << true << key.shifted;
        // Shift and Caps cancel each other, so the plain character comes back.
        QTest::addRow("%s with Shift and Caps", key.key) << key.key << true << true << key.plain;
    }
}

void TestKeyboard::characters()
{
    QFETCH(QString, key);
    QFETCH(bool, shift);
    QFETCH(bool, caps);
    QFETCH(char, character);

    if (caps)
        m_rig->click("keyCaps");
    if (shift)
        m_rig->click("keyShift");
    // Neither of the two switches may write to the bus. This also leaves the log empty for the
    // comparison at the end.
    QVERIFY(m_rig->rig.log.isEmpty());

    // Looked up after Caps and Shift are pressed, so its text should already be the changed one.
    // Space is excused from the text check below.
    auto *button = m_rig->find<QToolButton>(qPrintable(key));
    // The key shows what it sends; "&" is doubled so it is not a mnemonic.
    if (character != ' ')
        QCOMPARE(button->text().replace(QLatin1String("&&"), QLatin1String("&")),
                 QString(QLatin1Char(character)));
    button->click();
    QCOMPARE(m_rig->rig.log.joined(), dataWrite(character));
}

void TestKeyboard::keyAdvancesTheTrackedCursor()
{
    // 80 plus address 5 puts the cursor in column 5 of the first row, so one key must move it to
    // column 6.
    m_rig->rig.link.WriteInstruction(0x85);
    m_rig->rig.log.clear();
    m_rig->click("keyA");
    QCOMPARE(m_rig->rig.log.joined(), dataWrite('a'));
    QCOMPARE(m_rig->display().cursorColumn(), 6);
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:6"));

    // A send goes on from there.
    m_rig->window.textGroup()->textBox()->setPlainText(QStringLiteral("x"));
    // The one-character text moves the column from 6 to 7, which shows that the sender and the
    // keyboard work on the same tracked cursor.
    m_rig->click("Button7");
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:7"));
}

void TestKeyboard::keyOnAFullRowStartsTheNextRow()
{
    // 80 plus address 0F is column 15, the last of a row of 16. The first key fills it, and the
    // row change is left to the key after it.
    m_rig->rig.link.WriteInstruction(0x8F);
    m_rig->click("keyA");
    // Only the second key is judged, so the writes of the first are dropped.
    m_rig->rig.log.clear();
    m_rig->click("keyB");
    // The line feed paces as a send's does; the key's byte goes at once.
    QCOMPARE(m_rig->rig.log.joined(),
             QStringLiteral("W 378 C0 | P 10 | W 37A 08 | W 37A 0C | W 37A 08 | ") +
                 dataWrite('b'));
    // C0 in the log is 80 plus address 40, the start of the second row. The 'b' lands in column 0
    // there, which leaves the cursor at column 1.
    QCOMPARE(m_rig->panel(StatusPanels::Row), QStringLiteral("Row:2"));
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:1"));
}

void TestKeyboard::keysThatSendNothing_data()
{
    QTest::addColumn<QString>("key");

    // Both Shift keys are listed because they are separate keys with their own names.
    for (const char *key :
         {"keyTab", "keyCaps", "keyShift", "keyShiftRight", "keyEnter", "keyBackspace"})
        QTest::newRow(key) << key;
}

void TestKeyboard::keysThatSendNothing()
{
    QFETCH(QString, key);
    m_rig->click(qPrintable(key));
    QVERIFY(m_rig->rig.log.isEmpty());
}

void TestKeyboard::shiftLastsOneKeyPressCapsStays()
{
    QString sent;
    auto *keyboard = m_rig->find<OnScreenKeyboard>("Keyboard1");
    // Listens to the signal instead of the log, so the result can be read as text without the
    // strobes in between.
    connect(keyboard, &OnScreenKeyboard::Key, this,
            [&](quint8 character) { sent += QLatin1Char(char(character)); });
    const auto press = [&](const QStringList &keys) {
        for (const QString &key : keys)
            m_rig->click(qPrintable(key));
    };

    // Shift holds for the first A only, giving "Aa".
    press({"keyShift", "keyA", "keyA"});
    // Enter sends nothing but still uses up the Shift, so the A after it is small: "a".
    press({"keyShiftRight", "keyEnter", "keyA"});
    // Caps stays on over several keys and turns 1 into '!', giving "A!A".
    press({"keyCaps", "keyA", "key1", "keyA"});
    // Caps is still on from the line above. Shift reverses it for one key, then Caps counts again
    // until it is pressed off: "aAa".
    press({"keyShift", "keyA", "keyA", "keyCaps", "keyA"});
    QCOMPARE(sent, QStringLiteral("AaaA!AaAa"));
    // The presses above should leave both switches off, which a matching text alone would not
    // prove.
    QVERIFY(!keyboard->shiftOn());
    QVERIFY(!keyboard->capsOn());
}

void TestKeyboard::keysFitAndReadAtTheDesignSize()
{
    auto *keyboard = m_rig->find<OnScreenKeyboard>("Keyboard1");
    m_rig->window.show();
    // Sizes are final only once the window is shown. Being exposed is enough here, as no key
    // strokes are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&m_rig->window));
    const QRect area = keyboard->rect();
    // The keyboard must fit inside its parent, and the loop below then checks the keys against the
    // keyboard's own area.
    QVERIFY(keyboard->parentWidget()->contentsRect().contains(keyboard->geometry()));

    // Each key is compared with those placed before it, so each pair is tested once and no key is
    // compared with itself.
    QList<QRect> placed;
    for (const KeyboardKey &key : keyboardKeys()) {
        auto *button = m_rig->find<QToolButton>(key.name);
        const QRect rect = button->geometry();
        QVERIFY2(area.contains(rect), key.name);
        for (const QRect &other : std::as_const(placed))
            QVERIFY2(!rect.intersects(other), key.name);
        placed << rect;
        // The key has to be as tall as a line of its font and, in the next check, 4 pixels wider
        // than its text.
        QVERIFY2(rect.height() >= button->fontMetrics().height(), key.name);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 <= rect.width(),
                 key.name);
    }
}

void TestKeyboard::arrowsMoveBetweenKeys_data()
{
    QTest::addColumn<QString>("from");
    // One letter for each step: L, R, U or D.
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("to");

    QTest::newRow("right along the row") << "keyQ"
                                         << "RR"
                                         << "keyE";
    QTest::newRow("left along the row") << "keyE"
                                        << "L"
                                        << "keyW";
    QTest::newRow("left edge stays") << "keyGrave"
                                     << "L"
                                     << "keyGrave";
    QTest::newRow("right edge stays") << "keyBackspace"
                                      << "R"
                                      << "keyBackspace";
    // The keys stand in one list, so the next index would belong to the row below; a step to the
    // right must stop at the row's end instead.
    QTest::newRow("the row's end is not the next row") << "keyBackslash"
                                                       << "R"
                                                       << "keyBackslash";
    QTest::newRow("down to the key below") << "key2"
                                           << "D"
                                           << "keyQ";
    // S lies above the gap between Z and X, equally far from both, and the left one wins.
    QTest::newRow("down a half key, the left of two as near") << "keyS"
                                                              << "D"
                                                              << "keyZ";
    // Distance is taken from the middle of a wide key, not from its left edge, so the way up from
    // the space bar leads to B.
    QTest::newRow("up from the space bar, to its middle") << "keySpace"
                                                          << "U"
                                                          << "keyB";
    QTest::newRow("down from Shift to the space bar") << "keyShift"
                                                      << "D"
                                                      << "keySpace";
    QTest::newRow("down from the bottom row stays") << "keySpace"
                                                    << "D"
                                                    << "keySpace";
    QTest::newRow("up from the top row stays") << "key5"
                                               << "U"
                                               << "key5";
    QTest::newRow("Tab key down to Caps") << "keyTab"
                                          << "D"
                                          << "keyCaps";
    QTest::newRow("Enter up, the left of two as near") << "keyEnter"
                                                       << "U"
                                                       << "keyRightBracket";
}

void TestKeyboard::arrowsMoveBetweenKeys()
{
    QFETCH(QString, from);
    QFETCH(QString, arrows);
    QFETCH(QString, to);

    const auto keys = keyboardKeys();
    // Turns a name into the index that keyNeighbour() works with. A name missing from the key
    // table aborts the run, so no return is needed after the loop.
    const auto indexOf = [&](const QString &name) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (name == QLatin1String(keys[i].name))
                return i;
        }
        qFatal("no key %s", qPrintable(name));
    };
    std::size_t at = indexOf(from);
    for (const QChar arrow : arrows) {
        // Any letter other than L, R and U is taken as Down, so a misspelt arrow in a row would
        // not be noticed here.
        const KeyStep step = arrow == QLatin1Char('L')   ? KeyStep::Left
                             : arrow == QLatin1Char('R') ? KeyStep::Right
                             : arrow == QLatin1Char('U') ? KeyStep::Up
                                                         : KeyStep::Down;
        // Each step starts where the last one ended: "RR" from Q goes over W to E. At an edge the
        // same index comes back.
        at = keyNeighbour(at, step);
    }
    QCOMPARE(QLatin1String(keys[at].name), to);
}

void TestKeyboard::keysFromTheKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("sent");

    const int space = Qt::Key_Space;
    // Without an arrow the current key is the first one, so Space sends its '`'.
    QTest::newRow("Space presses the first key") << QList<int>{space} << "keyGrave"
                                                 << "`";
    // Down leads from the first key to Tab, two steps right go over Q to W, and Enter presses it.
    QTest::newRow("arrows, then Enter")
        << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter} << "keyW"
        << "w";
    QTest::newRow("Return as Enter")
        << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << "keyQ"
        << "q";
    // Three steps down go over Tab and Caps to Shift. Space switches it on, the arrow moves to Z,
    // and two presses send 'Z' and then 'z', since Shift lasts for one key.
    QTest::newRow("Shift from the keyboard, for one key")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, space, Qt::Key_Right, space, space}
        << "keyZ"
        << "Zz";
    // Down and Up return to the first key, Left stays at the edge, and Right ends on 1.
    QTest::newRow("arrows alone send nothing")
        << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right} << "key1"
        << "";
}

void TestKeyboard::keysFromTheKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, current);
    QFETCH(QString, sent);

    auto *keyboard = m_rig->find<OnScreenKeyboard>("Keyboard1");
    QString characters;
    connect(keyboard, &OnScreenKeyboard::Key, this,
            [&](quint8 character) { characters += QLatin1Char(char(character)); });
    m_rig->window.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_rig->window));
    // The keyboard itself takes the focus and the key strokes; the single keys are not focused, so
    // the current key must be tracked apart from Qt's focus.
    keyboard->setFocus(Qt::TabFocusReason);

    for (const int key : keys)
        QTest::keyClick(keyboard, Qt::Key(key));

    QCOMPARE(keyboard->currentKey()->objectName(), current);
    QCOMPARE(characters, sent);
    // The focus stays on the keyboard, shown on the current key.
    QCOMPARE(QApplication::focusWidget(), keyboard);
    // The marker is a child widget found by name. It has to be visible, cover the current key
    // exactly and come last among the keyboard's children, because Qt draws later siblings over
    // earlier ones.
    auto *marker = keyboard->findChild<QWidget *>(QStringLiteral("focusMarker"));
    QVERIFY(marker && marker->isVisible());
    QCOMPARE(marker->geometry(), keyboard->currentKey()->geometry());
    // On top of the keys.
    QCOMPARE(keyboard->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).constLast(), marker);

    // Without the focus the keyboard must not go on showing a current key as if it would answer.
    keyboard->clearFocus();
    QVERIFY(!marker->isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
