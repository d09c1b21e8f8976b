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

private:
    QString dataWrite(char byte) const
    {
        return QStringLiteral("W 378 %1 | W 37A 04 | W 37A 00")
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
        QTest::addRow("%s with Caps", key.key) << key.key << false << true << key.shifted;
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
    QVERIFY(m_rig->rig.log.isEmpty());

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
    m_rig->rig.link.WriteInstruction(0x85);
    m_rig->rig.log.clear();
    m_rig->click("keyA");
    QCOMPARE(m_rig->rig.log.joined(), dataWrite('a'));
    QCOMPARE(m_rig->display().CursorColumn, 6);
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:6"));

    // A send goes on from there.
    m_rig->window.textGroup()->textBox()->setPlainText(QStringLiteral("x"));
    m_rig->click("Button7");
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:7"));
}

void TestKeyboard::keyOnAFullRowStartsTheNextRow()
{
    m_rig->rig.link.WriteInstruction(0x8F);
    m_rig->click("keyA");
    m_rig->rig.log.clear();
    m_rig->click("keyB");
    // The line feed paces as a send's does; the key's byte goes at once.
    QCOMPARE(m_rig->rig.log.joined(),
             QStringLiteral("W 378 C0 | P 10 | W 37A 0C | W 37A 08 | ") + dataWrite('b'));
    QCOMPARE(m_rig->panel(StatusPanels::Row), QStringLiteral("Row:2"));
    QCOMPARE(m_rig->panel(StatusPanels::Column), QStringLiteral("Column:1"));
}

void TestKeyboard::keysThatSendNothing_data()
{
    QTest::addColumn<QString>("key");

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
    connect(keyboard, &OnScreenKeyboard::Key, this,
            [&](quint8 character) { sent += QLatin1Char(char(character)); });
    const auto press = [&](const QStringList &keys) {
        for (const QString &key : keys)
            m_rig->click(qPrintable(key));
    };

    press({"keyShift", "keyA", "keyA"});
    press({"keyShiftRight", "keyEnter", "keyA"});
    press({"keyCaps", "keyA", "key1", "keyA"});
    press({"keyShift", "keyA", "keyA", "keyCaps", "keyA"});
    QCOMPARE(sent, QStringLiteral("AaaA!AaAa"));
    QVERIFY(!keyboard->shiftOn());
    QVERIFY(!keyboard->capsOn());
}

void TestKeyboard::keysFitAndReadAtTheDesignSize()
{
    auto *keyboard = m_rig->find<OnScreenKeyboard>("Keyboard1");
    m_rig->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_rig->window));
    const QRect area = keyboard->rect();
    QVERIFY(keyboard->parentWidget()->contentsRect().contains(keyboard->geometry()));

    QList<QRect> placed;
    for (const KeyboardKey &key : keyboardKeys()) {
        auto *button = m_rig->find<QToolButton>(key.name);
        const QRect rect = button->geometry();
        QVERIFY2(area.contains(rect), key.name);
        for (const QRect &other : std::as_const(placed))
            QVERIFY2(!rect.intersects(other), key.name);
        placed << rect;
        QVERIFY2(rect.height() >= button->fontMetrics().height(), key.name);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 <= rect.width(),
                 key.name);
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
