/*
 * Tests a number entry field for decimal, hexadecimal and binary text, together with the function
 * that judges whether a text counts as a number. The data functions fill rows that Qt Test hands
 * one by one to the function of the same name without the suffix. Typed keys, pastes, input method
 * text and calls from the program are driven through the real widget, and the text, caret, value
 * and signals are compared afterwards. Two settings recur: a limit, which refuses a change on the
 * spot, and a range, which lets digits stand and judges them later.
 */
#include "text/NumberText.h"
#include "ui/widgets/NumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

using Kind = NumberEdit::Kind;

class TestNumberEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void acceptedValue_data();
    void acceptedValue();
    void typedCharacters_data();
    void typedCharacters();
    void specialKeys_data();
    void specialKeys();
    void rangeFieldKeepsTheDigitsTyped_data();
    void rangeFieldKeepsTheDigitsTyped();
    void refusedKeystrokeRestoresTextAndCaret_data();
    void refusedKeystrokeRestoresTextAndCaret();
    void setValue_data();
    void setValue();
    void emptiedDecimalFieldIsZero();
    void refusedTextFromProgramIsNotKept();
    void sameTextChangesNothing();
    void paste_data();
    void paste();
    void contextMenuPaste_data();
    void contextMenuPaste();
    void inputsOtherThanKeys_data();
    void inputsOtherThanKeys();
    void clickAndExit();
    void exitOnlyForAnotherControl_data();
    void exitOnlyForAnotherControl();

private:
    static std::unique_ptr<NumberEdit> shownEdit(Kind kind, qint32 maxValue, const QString &text);
};

// Builds a field that is ready for keys: limit first, then the start text, then the window,
// activation and focus. The limit comes before the text so that the start text is judged under it.
// Callers must check for null, which stands for a start text that did not stick or a window that
// was not exposed in time.
std::unique_ptr<NumberEdit> TestNumberEdit::shownEdit(Kind kind, qint32 maxValue,
                                                      const QString &text)
{
    auto edit = std::make_unique<NumberEdit>(kind);
    edit->setMaxValue(maxValue);
    edit->setText(text);
    if (edit->text() != text) {
        qWarning("the field refused its start text %s", qPrintable(text));
        return nullptr;
    }
    edit->show();
    edit->activateWindow();
    edit->setFocus();
    if (!QTest::qWaitForWindowExposed(edit.get()))
        return nullptr;
    return edit;
}

void TestNumberEdit::acceptedValue_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint32>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint32>("value");

    // Nine digits long. The limit works on the length of the text as well as on its value, so the
    // zero-padded rows below turn on the count of nine: ten characters are refused even when their
    // value is 1.
    const qint32 big = 100000000;
    QTest::newRow("empty is zero") << Kind::Dec << 0 << "" << true << 0;
    QTest::newRow("empty is zero under a limit") << Kind::Dec << big << "" << true << 0;
    QTest::newRow("dec largest 32-bit") << Kind::Dec << 0 << "2147483647" << true << 2147483647;
    QTest::newRow("dec one past 32 bits") << Kind::Dec << 0 << "2147483648" << false << 0;
    QTest::newRow("dec far past 32 bits") << Kind::Dec << 0 << "99999999999999999999" << false << 0;
    QTest::newRow("dec leading zeros, no limit") << Kind::Dec << 0 << "000300" << true << 300;
    QTest::newRow("dec negative, no limit") << Kind::Dec << 0 << "-5" << true << -5;
    // Without a limit the sign is taken and gives -5, as in the row above; under this limit it is
    // refused.
    QTest::newRow("dec negative under a limit") << Kind::Dec << big << "-5" << false << 0;
    QTest::newRow("dec lone sign") << Kind::Dec << 0 << "-" << false << 0;
    QTest::newRow("dec with a letter") << Kind::Dec << 0 << "12a" << false << 0;
    QTest::newRow("dec with a blank") << Kind::Dec << 0 << " 12" << false << 0;
    QTest::newRow("dec at the limit") << Kind::Dec << big << "100000000" << true << big;
    QTest::newRow("dec one over the limit") << Kind::Dec << big << "100000001" << false << 0;
    QTest::newRow("nine zeros and a one") << Kind::Dec << big << "0000000001" << false << 0;
    QTest::newRow("eight zeros and a one") << Kind::Dec << big << "000000001" << true << 1;
    QTest::newRow("hex lower case") << Kind::Hex << 0 << "ff" << true << 255;
    QTest::newRow("hex at the limit") << Kind::Hex << 255 << "FF" << true << 255;
    QTest::newRow("hex over the limit") << Kind::Hex << 255 << "100" << false << 0;
    // 255 is FF, two digits, so three characters are too many although 0FF has the same value.
    QTest::newRow("hex too long for the limit") << Kind::Hex << 255 << "0FF" << false << 0;
    // Decimal text with a letter is refused, but hexadecimal text is read up to the first
    // character that is no digit: 1f is taken as 31 and z9 is ignored.
    QTest::newRow("hex stops at a non-digit") << Kind::Hex << 0 << "1fz9" << true << 31;
    // Ten F digits are 40 bits. Without a limit the value is capped at 2147483647 and not refused,
    // unlike decimal text past 32 bits.
    QTest::newRow("hex saturates")
        << Kind::Hex << 0 << "FFFFFFFFFF" << true << std::numeric_limits<qint32>::max();
    QTest::newRow("bin") << Kind::Bin << 0 << "101" << true << 5;
    QTest::newRow("bin too long for the limit") << Kind::Bin << 5 << "0101" << false << 0;
}

void TestNumberEdit::acceptedValue()
{
    QFETCH(Kind, kind);
    QFETCH(qint32, maxValue);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(qint32, value);

    const std::optional<qint32> result = NumberText::acceptedValue(kind, maxValue, text);
    // Refused rows carry 0 as a filler, so the value is compared only when a result exists;
    // reading an empty optional would be undefined.
    QCOMPARE(result.has_value(), accepted);
    if (accepted)
        QCOMPARE(*result, value);
}

void TestNumberEdit::typedCharacters_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("dec takes digits") << Kind::Dec << "0123456789"
                                      << "0123456789";
    // Each unwanted character is dropped by itself and typing goes on, so 1, 2 and 3 survive. The
    // sign goes too, though acceptedValue() reads -5 as a number when no limit is set.
    QTest::newRow("dec drops the rest") << Kind::Dec << "-1 a.2+b,3xF"
                                        << "123";
    QTest::newRow("hex takes both cases") << Kind::Hex << "09afAF"
                                          << "09afAF";
    QTest::newRow("hex drops the rest") << Kind::Hex << "-g1 G.x2"
                                        << "12";
    QTest::newRow("bin takes 0 and 1") << Kind::Bin << "0110"
                                       << "0110";
    QTest::newRow("bin drops the rest") << Kind::Bin << "1-2 3a9.0"
                                        << "10";
}

void TestNumberEdit::typedCharacters()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    const auto edit = shownEdit(kind, 0, QString());
    QVERIFY(edit);
    QTest::keyClicks(edit.get(), typed);
    QCOMPARE(edit->text(), shown);
}

// The field starts as 123 with 7 on the clipboard. The caret column gives the place where the key
// acts: Backspace at 3 removes the 3, Delete at 0 removes the 1, and a paste at 1 turns 123 into
// 1723. Return, Enter, Space and minus must leave the text alone.
void TestNumberEdit::specialKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("shown");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << 3 << "12";
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << 0 << "23";
    QTest::newRow("return") << int(Qt::Key_Return) << none << 3 << "123";
    QTest::newRow("enter") << int(Qt::Key_Enter) << none << 3 << "123";
    QTest::newRow("space") << int(Qt::Key_Space) << none << 3 << "123";
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << 0 << "123";
    QTest::newRow("ctrl+v pastes")
        << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << 3 << "1237";
    QTest::newRow("shift+insert pastes")
        << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << "1723";
    QTest::newRow("ctrl+x cuts") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << 3 << "";
    QTest::newRow("ctrl+z undoes nothing")
        << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier) << 3 << "123";
}

void TestNumberEdit::specialKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, caret);
    QFETCH(QString, shown);

    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("123"));
    QVERIFY(edit);
    // A cut needs a selection to show that it was dropped.
    if (key == Qt::Key_X)
        edit->selectAll();
    else
        edit->setCursorPosition(caret);
    QTest::keyClick(edit.get(), Qt::Key(key), modifiers);
    QCOMPARE(edit->text(), shown);
}

// With a range top of 255 the field does not refuse a digit for making the number too big. The
// text stays as typed and numberInRange() tells whether it is usable; characters that are no
// digits of the base are still dropped.
void TestNumberEdit::rangeFieldKeepsTheDigitsTyped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // -1: none, the text is no number of the range
    QTest::addColumn<qint32>("number");

    QTest::newRow("dec 255") << Kind::Dec << "255"
                             << "255" << 255;
    QTest::newRow("dec 256 stays as typed") << Kind::Dec << "256"
                                            << "256" << -1;
    QTest::newRow("dec twelve nines, none cut") << Kind::Dec << "999999999999"
                                                << "999999999999" << -1;
    QTest::newRow("dec letters and signs dropped") << Kind::Dec << "-1a2 "
                                                   << "12" << 12;
    QTest::newRow("hex abc") << Kind::Hex << "abc"
                             << "abc" << -1;
    // Leading zeros do not count against a range: three characters for 255 are fine here, whereas
    // a limit of 255 refuses 0FF.
    QTest::newRow("hex leading zero") << Kind::Hex << "0fF"
                                      << "0fF" << 255;
    QTest::newRow("bin nine ones") << Kind::Bin << "111111111"
                                   << "111111111" << -1;
    // Both letters are dropped and the text stays empty. Under a range an empty text is no number,
    // while acceptedValue() takes it as 0.
    QTest::newRow("bin ff dropped") << Kind::Bin << "ff"
                                    << "" << -1;
}

void TestNumberEdit::rangeFieldKeepsTheDigitsTyped()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qint32, number);

    const auto edit = shownEdit(kind, 0, QString());
    QVERIFY(edit);
    // shownEdit() was given no limit, so the range alone decides. It must be set before typing:
    // without it, twelve nines would be stopped at the 32-bit border.
    edit->setRangeTop(255);
    QTest::keyClicks(edit.get(), typed);

    QCOMPARE(edit->text(), shown);
    // Typed signs are dropped, so -1 cannot be a real result and is free to stand for no number.
    QCOMPARE(edit->numberInRange().value_or(-1), number);
    QCOMPARE(edit->hasAcceptableInput(), number >= 0);
}

// Each row types one key at a given caret position. A refused key has to leave text and caret as
// they were; a taken one moves the caret one place on. Borders are tried from both sides: 10000000
// followed by 1 gives 100000001, over the limit, and followed by 0 gives exactly the limit.
void TestNumberEdit::refusedKeystrokeRestoresTextAndCaret_data()
{
    QTest::addColumn<qint32>("maxValue");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<char>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<qint32>("value");

    const qint32 big = 100000000;
    QTest::newRow("tenth digit") << big << "100000000" << 9 << '0' << "100000000" << 9 << big;
    // The text would become 0995999999, ten characters. After the refusal the caret must be back
    // at 3, not at 4 or at the end, where rewriting the text could leave it.
    QTest::newRow("tenth digit in the middle")
        << big << "099999999" << 3 << '5' << "099999999" << 3 << 99999999;
    QTest::newRow("ninth digit over the limit")
        << big << "10000000" << 8 << '1' << "10000000" << 8 << 10000000;
    QTest::newRow("ninth digit up to the limit")
        << big << "10000000" << 8 << '0' << "100000000" << 9 << big;
    QTest::newRow("nine zeros and a one")
        << big << "000000000" << 9 << '1' << "000000000" << 9 << 0;
    QTest::newRow("eight zeros and a one")
        << big << "00000000" << 8 << '1' << "000000001" << 9 << 1;
    // Without a limit the border is 2147483647. The digit 8 would give 2147483648, one too many,
    // and the 7 in the next row just fits.
    QTest::newRow("beyond 32 bits")
        << 0 << "214748364" << 9 << '8' << "214748364" << 9 << 214748364;
    QTest::newRow("largest 32-bit")
        << 0 << "214748364" << 9 << '7' << "2147483647" << 10 << 2147483647;
}

void TestNumberEdit::refusedKeystrokeRestoresTextAndCaret()
{
    QFETCH(qint32, maxValue);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(char, typed);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(qint32, value);

    const auto edit = shownEdit(Kind::Dec, maxValue, before);
    QVERIFY(edit);
    edit->setCursorPosition(caret);
    // Created after the start text and the caret are in place, so that it counts the one key
    // alone.
    QSignalSpy changed(edit.get(), &NumberEdit::changed);

    QTest::keyClick(edit.get(), typed);

    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), caretAfter);
    QCOMPARE(edit->value(), value);
    // One signal in both outcomes: a refused number is reported as a change just like an accepted
    // one, so listeners also run when the text ends up the same.
    QCOMPARE(changed.count(), 1);
}

void TestNumberEdit::setValue_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint32>("maxValue");
    QTest::addColumn<qint32>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint32>("value");

    // A negative number set by the program becomes 0, although the text -5 is accepted without a
    // limit.
    QTest::newRow("negative becomes 0") << Kind::Dec << 0 << -5 << "0" << 0;
    QTest::newRow("hex upper case") << Kind::Hex << 0 << 255 << "FF" << 255;
    QTest::newRow("binary") << Kind::Bin << 0 << 5 << "101" << 5;
    QTest::newRow("binary zero") << Kind::Bin << 0 << 0 << "0" << 0;
    QTest::newRow("largest 32-bit in hex") << Kind::Hex << 0 << std::numeric_limits<qint32>::max()
                                           << "7FFFFFFF" << std::numeric_limits<qint32>::max();
    // A number above the limit is lowered to it, not refused as a typed text would be.
    QTest::newRow("clamped to the limit")
        << Kind::Dec << 100000000 << 200000000 << "100000000" << 100000000;
}

void TestNumberEdit::setValue()
{
    QFETCH(Kind, kind);
    QFETCH(qint32, maxValue);
    QFETCH(qint32, set);
    QFETCH(QString, shown);
    QFETCH(qint32, value);

    NumberEdit edit(kind);
    edit.setMaxValue(maxValue);
    // Differs from the text wanted in each row, so a setValue() that did nothing would fail
    // everywhere.
    edit.setText(QStringLiteral("1"));
    edit.setValue(set);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.value(), value);
}

void TestNumberEdit::emptiedDecimalFieldIsZero()
{
    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("42"));
    QVERIFY(edit);
    // Puts the caret behind the last digit without a selection, so the two Backspaces take one
    // digit each: 42, then 4, then empty.
    edit->end(false);
    QSignalSpy changed(edit.get(), &NumberEdit::changed);

    QTest::keyClick(edit.get(), Qt::Key_Backspace);
    QCOMPARE(edit->value(), 4);
    QTest::keyClick(edit.get(), Qt::Key_Backspace);

    QCOMPARE(edit->text(), QString());
    QCOMPARE(edit->value(), 0);
    QCOMPARE(changed.count(), 2);
}

void TestNumberEdit::refusedTextFromProgramIsNotKept()
{
    NumberEdit edit(Kind::Dec);
    edit.setValue(12);
    QSignalSpy changed(&edit, &NumberEdit::changed);

    // 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits. The field has to put 12
    // back, and it still reports one change, as with a refused key.
    edit.setText(QStringLiteral("4294967296"));

    QCOMPARE(edit.text(), QStringLiteral("12"));
    QCOMPARE(edit.value(), 12);
    QCOMPARE(changed.count(), 1);
}

void TestNumberEdit::sameTextChangesNothing()
{
    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("123"));
    QVERIFY(edit);
    // QLineEdit::setText() by itself moves the caret to the end. Parked at 1, the caret shows
    // whether the text was written again although it was the same.
    edit->setCursorPosition(1);
    QSignalSpy changed(edit.get(), &NumberEdit::changed);
    QSignalSpy textChanged(edit.get(), &QLineEdit::textChanged);

    edit->setText(QStringLiteral("123"));
    edit->setValue(123);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(edit->cursorPosition(), 1);
}

void TestNumberEdit::paste_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint32>("maxValue");
    QTest::addColumn<qint32>("rangeTop");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    // What pasteRefused() said, if anything.
    QTest::addColumn<QStringList>("refused");

    // Every field starts with "10", the caret at its end.
    const QStringList none;
    // Wraps the expected text in a list, because the test collects each refusal; an empty list
    // means that nothing was refused.
    const auto refused = [](const char *text) { return QStringList{QLatin1String(text)}; };
    QTest::newRow("digits") << Kind::Dec << 0 << 0 << "34"
                            << "1034" << none;
    // Blanks and line breaks around the digits are cut off, but the blank inside 3 4, below,
    // refuses the paste.
    QTest::newRow("digits with surrounding blanks") << Kind::Dec << 0 << 0 << " 34\n"
                                                    << "1034" << none;
    // Typing would drop the sign and keep the 5. A paste is taken whole or not at all, and the
    // refusal names the pasted text, not the combination 10-5.
    QTest::newRow("sign refused whole") << Kind::Dec << 0 << 0 << "-5"
                                        << "10" << refused("-5");
    QTest::newRow("inner blank refused whole") << Kind::Dec << 0 << 0 << "3 4"
                                               << "10" << refused("3 4");
    QTest::newRow("beyond 32 bits") << Kind::Dec << 0 << 0 << "99999999999"
                                    << "10" << refused("99999999999");
    QTest::newRow("hex digits") << Kind::Hex << 0 << 0 << "aF"
                                << "10aF" << none;
    QTest::newRow("hex prefix refused whole") << Kind::Hex << 0 << 0 << "0x1F"
                                              << "10" << refused("0x1F");
    QTest::newRow("binary refused whole") << Kind::Bin << 0 << 0 << "102"
                                          << "10" << refused("102");
    QTest::newRow("empty clipboard") << Kind::Dec << 0 << 0 << ""
                                     << "10" << none;
    // A limit refuses a paste as it refuses a key.
    QTest::newRow("shift count up to its limit") << Kind::Dec << 100000000 << 0 << "0000000"
                                                 << "100000000" << none;
    // 10 followed by 00000001 makes 1000000001, over the limit; the row above makes 100000000 and
    // lands exactly on it.
    QTest::newRow("shift count over its limit") << Kind::Dec << 100000000 << 0 << "00000001"
                                                << "10" << refused("00000001");
    // With a range the digits stay, to be judged when used.
    QTest::newRow("range: digits beyond it stay") << Kind::Dec << 0 << 255 << "99999999999"
                                                  << "1099999999999" << none;
    // A range waives the check of size, not the one of digits.
    QTest::newRow("range: letters refused whole") << Kind::Bin << 0 << 255 << "abc"
                                                  << "10" << refused("abc");
}

void TestNumberEdit::paste()
{
    QFETCH(Kind, kind);
    QFETCH(qint32, maxValue);
    QFETCH(qint32, rangeTop);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(QStringList, refused);

    NumberEdit edit(kind);
    edit.setMaxValue(maxValue);
    edit.setRangeTop(rangeTop);
    edit.setText(QStringLiteral("10"));
    edit.end(false);
    QGuiApplication::clipboard()->setText(clipboard);
    QStringList said;
    // Keeps the texts, not just a count, so one comparison covers both how often the signal came
    // and what it said.
    connect(&edit, &NumberEdit::pasteRefused, &edit, [&](const QString &text) { said << text; });

    edit.pasteFiltered();

    QCOMPARE(edit.text(), shown);
    QCOMPARE(said, refused);
}

void TestNumberEdit::contextMenuPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refusals");

    QTest::newRow("digits taken") << "5"
                                  << "125" << 0;
    QTest::newRow("sign refused whole") << "-5"
                                        << "12" << 1;
}

void TestNumberEdit::contextMenuPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(int, refusals);

    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("12"));
    QVERIFY(edit);
    edit->end(false);
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy refused(edit.get(), &NumberEdit::pasteRefused);

    // Sent straight to the field in place of a right click. The code after it relies on the
    // handler returning while the menu is still open.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit.get(), &event);
    QMenu *menu = nullptr;
    // The menu is a window of its own, so it is looked for among the visible top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<QMenu *>(widget); candidate && candidate->isVisible())
            menu = candidate;
    }
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
        // Only the start is compared, since a menu text can carry the shortcut behind a tab. The
        // ampersand marks the access key and is part of the text.
        return action->text().startsWith(QStringLiteral("&Paste"));
    });
    QVERIFY(paste != actions.cend());
    (*paste)->trigger();
    // trigger() runs the action without closing the menu, and a popup left open could take the
    // input of later tests.
    menu->close();

    QCOMPARE(edit->text(), shown);
    QCOMPARE(refused.count(), refusals);
}

void TestNumberEdit::inputsOtherThanKeys_data()
{
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // Only a refused number is a change; characters the field never takes
    // are not.
    QTest::addColumn<int>("changes");

    // A commit is one change however many characters it holds, while typing counts per key.
    QTest::newRow("input method, digits") << true << "34"
                                          << "1234" << 1;
    QTest::newRow("input method, letter") << true << "x"
                                          << "12" << 0;
    QTest::newRow("input method, sign") << true << "-"
                                        << "12" << 0;
    QTest::newRow("input method, beyond 32 bits") << true << "99999999999"
                                                  << "12" << 1;
    QTest::newRow("typed letter") << false << "x"
                                  << "12" << 0;
    // Eight nines fit and give 1299999999, below 2147483647. The ninth is refused but still
    // signals, which makes nine changes for nine keys.
    QTest::newRow("typed digits, the last beyond 32 bits") << false << "999999999"
                                                           << "1299999999" << 9;
}

void TestNumberEdit::inputsOtherThanKeys()
{
    QFETCH(bool, inputMethod);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(int, changes);

    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("12"));
    QVERIFY(edit);
    edit->end(false);
    QSignalSpy changed(edit.get(), &NumberEdit::changed);

    if (inputMethod) {
        // Text from an input method arrives as a commit string without key events, so a filter on
        // keys alone would miss it.
        QInputMethodEvent event;
        event.setCommitString(input);
        QApplication::sendEvent(edit.get(), &event);
    } else {
        QTest::keyClicks(edit.get(), input);
    }

    QCOMPARE(edit->text(), shown);
    QCOMPARE(changed.count(), changes);
}

void TestNumberEdit::clickAndExit()
{
    const auto edit = shownEdit(Kind::Dec, 0, QStringLiteral("12"));
    QVERIFY(edit);
    QSignalSpy clicked(edit.get(), &NumberEdit::clicked);
    QSignalSpy exited(edit.get(), &NumberEdit::exited);

    QTest::mousePress(edit.get(), Qt::LeftButton);
    QTest::mouseRelease(edit.get(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(exited.count(), 0);
    // A click may select the whole text; the press itself must not undo that later.
    connect(edit.get(), &NumberEdit::clicked, edit.get(), &QLineEdit::selectAll);
    // No release follows: clicked has to come with the press, and the widget's own handling of the
    // press, which places the caret and clears a selection, has to be over by then.
    QTest::mousePress(edit.get(), Qt::LeftButton, {}, QPoint(30, 5));
    QCOMPARE(edit->selectedText(), QStringLiteral("12"));
}

void TestNumberEdit::exitOnlyForAnotherControl_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<int>("exits");

    QTest::newRow("tab") << Qt::TabFocusReason << 1;
    QTest::newRow("mouse") << Qt::MouseFocusReason << 1;
    // Losing the focus to another window or to a popup, such as a context menu, does not end the
    // edit, so no exit is reported.
    QTest::newRow("other window") << Qt::ActiveWindowFocusReason << 0;
    QTest::newRow("popup menu") << Qt::PopupFocusReason << 0;
}

void TestNumberEdit::exitOnlyForAnotherControl()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(int, exits);

    NumberEdit edit;
    QSignalSpy exited(&edit, &NumberEdit::exited);
    // Handing over the event directly fixes the reason exactly and needs neither a shown window
    // nor a second control.
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(&edit, &event);
    QCOMPARE(exited.count(), exits);
}

QTEST_MAIN(TestNumberEdit)
#include "tst_numberedit.moc"
