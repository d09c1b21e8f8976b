/*
 * Tests the window as a user meets it: dots are pressed, fields typed into or pasted over, buttons
 * clicked, and then the three number columns, the dot colours, the reported errors and the port
 * log are compared with what is expected. A row's value is one state shown four ways, so most
 * tests change it in one place and read it in the others. Drawing must leave the port alone;
 * sending must write one exact sequence, or nothing when a field holds a value that is refused.
 * The last test goes through the main window, whose texts draw into the same character slots.
 */
#include "CustomRig.h"
#include "CycleLog.h"
#include "ui/custom/BitmapCalculator.h"
#include "ui/custom/ShapeSquare.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/NumberEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

// The two brush colours by which the tests tell an unlit dot from a lit one.
const QColor Off(128, 128, 255);
const QColor On(Qt::black);

// Slots count from 0 while the buttons count from 1: Send 2 goes with uploadLog(1, ...).
QString uploadLog(int slot, const CharacterBitmap::RowValues &rows)
{
    return withRsSetUp(upload(slot, rows)).join(QStringLiteral(" | "));
}

// How the user finishes typing into a field.
enum class Finish { Tab, Return, Send, Invert, PressDot };

} // namespace

// Lets the enum travel in a test data column, which stores its values as QVariant. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Finish)

// The window itself: its controls, the grid under the mouse and the keyboard,
// the Send buttons as exact bus logs, and the code copied and pasted.
class TestCustomWindow : public QObject {
    Q_OBJECT

private slots:
    // A new rig for each data row, so drawings, errors and log entries never carry over.
    void init() { m_rig = std::make_unique<CustomRig>(); }
    void cleanup() { m_rig.reset(); }

    void controls();
    void squarePresses_data();
    void squarePresses();
    void editingAColumn_data();
    void editingAColumn();
    void pastingIntoAColumn_data();
    void pastingIntoAColumn();
    void sends_data();
    void sends();
    void copyAndPaste();
    void badPasteIsRefused_data();
    void badPasteIsRefused();
    void sendButtonsShowWhatATextDrew();

private:
    // Takes n from 1 to 40, counted along the rows: row r, column c, both from 1, is (r - 1) * 5 +
    // c. Row 2 is therefore Shape6 to Shape10.
    ShapeSquare *shape(int n) const
    {
        // The pointer from qPrintable lives until the end of this full expression, long enough for
        // the call it is passed to; it must not be kept in a variable.
        return m_rig->find<ShapeSquare>(qPrintable(QStringLiteral("Shape%1").arg(n)));
    }
    NumberEdit *field(const char *kind, int row) const
    {
        return m_rig->find<NumberEdit>(qPrintable(QLatin1String(kind) + QString::number(row)));
    }
    // Joins the three columns of a row, counted from 1, so that one comparison covers them all:
    // "16 10 10000" is sixteen in decimal, hex and binary.
    QString rowTexts(int row) const
    {
        return field("dec", row)->text() + QLatin1Char(' ') + field("hex", row)->text() +
               QLatin1Char(' ') + field("bin", row)->text();
    }

    std::unique_ptr<CustomRig> m_rig;
};

void TestCustomWindow::controls()
{
    CustomCharactersWindow *w = m_rig->window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Custom Graphic Characters"));
    QCOMPARE(w->size(), QSize(536, 349));
    QCOMPARE(m_rig->find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Bitmap Calculator"));
    // This delay is the source of the 10 in the expected logs; the window keeps it even when the
    // main window's delay changes later.
    QCOMPARE(w->delayMs(), 10.0f);

    // First and last dot pin down the grid: four steps across from 20 to 112 and seven down from
    // 16 to 170 average 23 and 22 pixels.
    QCOMPARE(shape(1)->geometry(), QRect(20, 16, 17, 17));
    QCOMPARE(shape(40)->geometry(), QRect(112, 170, 17, 17));
    for (int n = 1; n <= 40; ++n)
        QCOMPARE(shape(n)->brushColor(), Off);
    QCOMPARE(m_rig->find<ShapeSquare>("shp")->brushColor(), QColor(Qt::white));
    for (int row = 1; row <= 8; ++row)
        QCOMPARE(rowTexts(row), QStringLiteral("0 0 0"));

    // The order matters, as entry i is compared with SpeedButton i + 1. The ampersands mark the
    // Alt shortcuts and belong to the text.
    const QStringList editing{"&Reset", "&Fill", "&Invert", "F&lip", "&Mirror"};
    for (int i = 0; i < editing.size(); ++i) {
        auto *button =
            m_rig->find<QToolButton>(qPrintable(QStringLiteral("SpeedButton%1").arg(i + 1)));
        QCOMPARE(button->text(), editing[i]);
        // Tab reaches them; a click leaves the focus where it is.
        QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        QVERIFY(!button->icon().isNull());
    }
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(m_rig->find(qPrintable(QStringLiteral("BitBtn%1").arg(n)))->text(),
                 QStringLiteral("Send &%1").arg(n));
    QCOMPARE(m_rig->find("BitBtn9")->text(), QStringLiteral("&Stop"));
    QCOMPARE(m_rig->find("BitBtn10")->text(), QStringLiteral("&Stop"));
    QCOMPARE(m_rig->find<QPlainTextEdit>("Memo1")->document()->blockCount(), 22);
    QCOMPARE(m_rig->find<QPlainTextEdit>("Memo1")->document()->firstBlock().text(),
             QStringLiteral("Draw your "));
    QCOMPARE(w->status()->text(), QStringLiteral("Status:Ready!"));
}

void TestCustomWindow::squarePresses_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QColor>("color");

    // Within a row the dots count 16, 8, 4, 2, 1 from the left. Shape13 is the third dot of row 3,
    // hence 4.
    QTest::newRow("Shape1") << 1 << Qt::LeftButton << 1 << 1 << "16 10 10000" << On;
    QTest::newRow("Shape1 twice") << 1 << Qt::LeftButton << 2 << 1 << "0 0 0" << Off;
    QTest::newRow("Shape40") << 40 << Qt::LeftButton << 1 << 8 << "1 1 1" << On;
    QTest::newRow("right button") << 1 << Qt::RightButton << 1 << 1 << "16 10 10000" << On;
    QTest::newRow("middle button, Shape13") << 13 << Qt::MiddleButton << 1 << 3 << "4 4 100" << On;
}

void TestCustomWindow::squarePresses()
{
    QFETCH(int, shape);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, presses);
    QFETCH(int, row);
    QFETCH(QString, texts);
    QFETCH(QColor, color);

    m_rig->window()->show();
    // Presses without releases: a dot must change as soon as the button goes down. The point lies
    // near a corner of the 17-pixel square, so the whole square has to respond and not just its
    // middle.
    for (int i = 0; i < presses; ++i)
        QTest::mousePress(this->shape(shape), button, {}, QPoint(3, 14));
    // The test's local variable hides the method of the same name, which is why the method is
    // called through this.
    QCOMPARE(rowTexts(row), texts);
    QCOMPARE(this->shape(shape)->brushColor(), color);
    QVERIFY(m_rig->rig.log.isEmpty());
}

// Rows differ in what is typed and in how the user leaves the field. The other seven rows of the
// grid stay at 31 throughout, which shows in the log expected for Send 2.
void TestCustomWindow::editingAColumn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    // Row 2's texts and dots afterwards; the window's errors; the port.
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("dots");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("log");

    // Every row starts filled (31); the field's text is selected, so typing
    // replaces it.
    const QStringList none;
    // Builds the single error a refused field reports. The three texts are put in by one arg call,
    // so a percent sign in the typed text could not be taken for a place marker.
    const auto refused = [](const char *base, const char *text, const char *range) {
        return QStringList{
            QStringLiteral("Row 2 (%1): '%2' is not a row value: %3")
                .arg(QLatin1String(base), QLatin1String(text), QLatin1String(range))};
    };
    const QString filled = QStringLiteral("31 1f 11111");
    QTest::newRow("dec 21") << "dec2"
                            << "21" << Finish::Tab << "21 15 10101"
                            << "#.#.#" << none << "";
    // The field being typed into keeps its text, zeros included, while the other two columns are
    // written from the value.
    QTest::newRow("dec 007 stays as typed") << "dec2"
                                            << "007" << Finish::Tab << "007 7 111"
                                            << "..###" << none << "";
    QTest::newRow("hex 0a") << "hex2"
                            << "0a" << Finish::Tab << "10 0a 1010"
                            << ".#.#." << none << "";
    QTest::newRow("bin 101") << "bin2"
                             << "101" << Finish::Return << "5 5 101"
                             << "..#.#" << none << "";
    QTest::newRow("dec 21, Send 2")
        << "dec2"
        << "21" << Finish::Send << "21 15 10101"
        << "#.#.#" << none << uploadLog(1, {31, 21, 31, 31, 31, 31, 31, 31});
    // Invert must work on the value just typed: 4 is 00100, its inverse 11011, or 27. Working on
    // the old 31 would give 0.
    QTest::newRow("hex 4, Invert") << "hex2"
                                   << "4" << Finish::Invert << "27 1b 11011"
                                   << "##.##" << none << "";
    // The digits up to the last one made a row value, which the row took.
    QTest::newRow("dec 40, Tab: refused") << "dec2"
                                          << "40" << Finish::Tab << "4 4 100"
                                          << "..#.." << refused("decimal", "40", "0 to 31") << "";
    // Typing goes through 2, 25 and 256. The row follows the first two, and when 256 is refused
    // the field goes back to the last value the row took, 25.
    QTest::newRow("dec 256, Return: refused")
        << "dec2"
        << "256" << Finish::Return << "25 19 11001"
        << "##..#" << refused("decimal", "256", "0 to 31") << "";
    // Refusing also cancels the action that ended the typing: the log stays empty although Send
    // was clicked.
    QTest::newRow("hex 20, Send 2: refused, nothing sent")
        << "hex2"
        << "20" << Finish::Send << "2 2 10"
        << "...#." << refused("hex", "20", "00 to 1F") << "";
    // 10000 was still a row value, the sixth digit is not. The row stays at 16; had the inversion
    // gone ahead it would show 15.
    QTest::newRow("bin 100000, Invert: refused, nothing inverted")
        << "bin2"
        << "100000" << Finish::Invert << "16 10 10000"
        << "#...." << refused("binary", "100000", "00000 to 11111") << "";
    // The \b is a backspace, which deletes the selected text. An empty field is no value, so the
    // row never changes and its old text comes back.
    QTest::newRow("dec emptied, Tab: refused")
        << "dec2"
        << "\b" << Finish::Tab << filled << "#####" << refused("decimal", "", "0 to 31") << "";
    QTest::newRow("hex emptied, a dot pressed: refused, nothing drawn")
        << "hex2"
        << "\b" << Finish::PressDot << filled << "#####" << refused("hex", "", "00 to 1F") << "";
    // The characters are turned away as they are typed, so the selected 31 is not replaced and
    // there is no error to report.
    QTest::newRow("letters in dec are not typed")
        << "dec2"
        << "ab-" << Finish::Tab << filled << "#####" << none << "";
}

void TestCustomWindow::editingAColumn()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, texts);
    QFETCH(QString, dots);
    QFETCH(QStringList, errors);
    QFETCH(QString, log);

    // A reference, not a copy: it is taken before the typing and has to show the errors reported
    // afterwards.
    const QStringList &reported = m_rig->user.errors;
    m_rig->window()->show();
    m_rig->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_rig->window()));
    // Fills every row with 31, the state the data rows start from. The log is cleared next, so
    // that it holds just what the edit causes.
    m_rig->click("SpeedButton2");
    m_rig->rig.log.clear();

    NumberEdit *edit = m_rig->find<NumberEdit>(qPrintable(field));
    edit->setFocus(Qt::TabFocusReason);
    // With the old text selected, the first key typed replaces it; otherwise the digits would be
    // added to the 31.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    switch (finish) {
    case Finish::Tab:
        QTest::keyClick(edit, Qt::Key_Tab);
        break;
    case Finish::Return:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Finish::Send:
        QTest::mouseClick(m_rig->find("BitBtn2"), Qt::LeftButton);
        break;
    // The editing buttons take the focus by Tab and not by a click, so the field does not lose it
    // here. The typed value has to be settled by the click itself.
    case Finish::Invert:
        QTest::mouseClick(m_rig->find("SpeedButton3"), Qt::LeftButton);
        break;
    case Finish::PressDot:
        // Shape6 is the first dot of row 2, the row under test: drawing there while its field is
        // empty must be refused as well.
        QTest::mousePress(shape(6), Qt::LeftButton);
        break;
    }

    QCOMPARE(rowTexts(2), texts);
    // Draws row 2 as five characters, left to right, so that 21, or 10101, reads #.#.#.
    QString shown;
    for (int n = 6; n <= 10; ++n)
        shown += shape(n)->brushColor() == On ? QLatin1Char('#') : QLatin1Char('.');
    QCOMPARE(shown, dots);
    QCOMPARE(reported, errors);
    QCOMPARE(m_rig->rig.log.joined(), log);
    QCOMPARE(m_rig->disagreement(), QString());
}

// Pasted text arrives whole, with no shorter value on the way, so a refused paste leaves the row
// at 0 where typing 40 would leave it at 4.
void TestCustomWindow::pastingIntoAColumn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QStringList>("errors");
    // Whether Send 1 then sent the row.
    QTest::addColumn<bool>("sent");

    QTest::newRow("hex 1b") << "hex1"
                            << "1b"
                            << "27 1b 11011" << QStringList() << true;
    // The 2 is no binary digit, so the text never gets into the field. The error comes at the
    // paste, and Send 1 then finds a good row and sends it.
    QTest::newRow("bin 102: refused when pasted")
        << "bin1"
        << "102"
        << "0 0 0" << QStringList{"Row 1 (binary): '102' is not a row value: 00000 to 11111"}
        << true;
    // Both characters are decimal digits and may enter the field. The range is checked when Send 1
    // uses the row, and so this one stops the sending.
    QTest::newRow("dec 99: refused when used, nothing sent")
        << "dec1"
        << "99"
        << "0 0 0" << QStringList{"Row 1 (decimal): '99' is not a row value: 0 to 31"} << false;
}

void TestCustomWindow::pastingIntoAColumn()
{
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, texts);
    QFETCH(QStringList, errors);
    QFETCH(bool, sent);

    const QStringList &reported = m_rig->user.errors;
    m_rig->window()->show();
    NumberEdit *edit = m_rig->find<NumberEdit>(qPrintable(field));
    edit->setFocus();
    edit->selectAll();
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Runs after either outcome of the paste. Whether anything reached the port separates a paste
    // turned away at once from a bad value still waiting in the field.
    m_rig->click("BitBtn1");

    QCOMPARE(rowTexts(1), texts);
    QCOMPARE(reported, errors);
    QCOMPARE(!m_rig->rig.log.isEmpty(), sent);
}

// Each row brings its own preparation as a function, since a drawing may come from a button, the
// clipboard or a pressed dot. The rows need nothing of the rig until the test calls them with it.
void TestCustomWindow::sends_data()
{
    QTest::addColumn<std::function<void(CustomRig &)>>("prepare");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("log");

    using Prepare = std::function<void(CustomRig &)>;
    QTest::newRow("Fill, then Send 1")
        << Prepare([](CustomRig &r) { r.click("SpeedButton2"); }) << "BitBtn1"
        << uploadLog(0, {31, 31, 31, 31, 31, 31, 31, 31});
    QTest::newRow("Send 8, empty grid")
        << Prepare([](CustomRig &) {}) << "BitBtn8" << uploadLog(7, {0, 0, 0, 0, 0, 0, 0, 0});
    // Pasted code may hold whole bytes; they go as they are.
    QTest::newRow("40 and 200 pasted as code, Send 3") << Prepare([](CustomRig &r) {
        QGuiApplication::clipboard()->setText(QStringLiteral("40 200 0 0 0 0 0 0"));
        r.click("pasteCode");
    }) << "BitBtn3" << uploadLog(2, {40, 200, 0, 0, 0, 0, 0, 0});
    // The window's delay was taken when it was made.
    QTest::newRow("main delay at 0, Send 5") << Prepare([](CustomRig &r) {
        r.windows.main->delayPanel()->delayBar()->setValue(0);
        r.find<ShapeSquare>("Shape40")->pressed();
    }) << "BitBtn5" << uploadLog(4, {0, 0, 0, 0, 0, 0, 0, 1});
}

void TestCustomWindow::sends()
{
    QFETCH(std::function<void(CustomRig &)>, prepare);
    QFETCH(QString, button);
    QFETCH(QString, log);

    prepare(*m_rig);
    // Leaves the log to the Send alone, whatever the preparation may have written.
    m_rig->rig.log.clear();
    m_rig->click(qPrintable(button));
    QCOMPARE(m_rig->rig.log.joined(), log);
    // Counted in plain numbers as well, because the expected log comes from shared helpers and a
    // slip in one of them could otherwise go by unnoticed.
    QCOMPARE(m_rig->rig.log.count(QStringLiteral("P ")), 53);
    // 48, and RS set with E low before each of the 15 strobes that change it.
    QCOMPARE(m_rig->rig.log.count(QStringLiteral("W ")), 63);
    QCOMPARE(m_rig->window()->status()->text(), QStringLiteral("Status:Ready!"));
}

void TestCustomWindow::copyAndPaste()
{
    // Shape2 to Shape5 make 8 + 4 + 2 + 1 = 15, or 0x0F, in row 1; Shape6 and Shape10 make 16 + 1
    // = 17, or 0x11, in row 2.
    for (const int n : {2, 3, 4, 5, 6, 10})
        shape(n)->pressed();
    m_rig->click("copyCode");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("{0x0F, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}"));

    QGuiApplication::clipboard()->setText(QStringLiteral("byte ship[] = {30, 8, 12, 27, 12, 8, "
                                                         "30, 0};"));
    m_rig->click("pasteCode");
    QCOMPARE(rowTexts(1), QStringLiteral("30 1e 11110"));
    QCOMPARE(rowTexts(8), QStringLiteral("0 0 0"));
    // A paste replaces the drawing instead of adding to it: Shape5 was lit before, and 30, or
    // 11110, has to clear it. Shape16 is the first dot of row 4, lit by the 27.
    QCOMPARE(shape(5)->brushColor(), Off);
    QCOMPARE(shape(16)->brushColor(), On);
    QVERIFY(m_rig->rig.log.isEmpty());
}

void TestCustomWindow::badPasteIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("seven numbers") << "1 2 3 4 5 6 7"
                                   << "Found 7 numbers; a character needs 8, one per dot row.";
    QTest::newRow("prose") << "hello"
                           << "'hello' is not a number: write decimal, 0x hexadecimal or 0b "
                              "binary.";
}

void TestCustomWindow::badPasteIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    const QStringList &reported = m_rig->user.errors;
    // Draws something first, so that an unchanged grid can be told from one that was cleared.
    shape(1)->pressed();
    QGuiApplication::clipboard()->setText(text);
    m_rig->click("pasteCode");
    QCOMPARE(reported, QStringList{message});
    QCOMPARE(rowTexts(1), QStringLiteral("16 10 10000"));
    // Had the seven numbers been taken in part, row 2 would now hold 2.
    QCOMPARE(rowTexts(2), QStringLiteral("0 0 0"));
}

void TestCustomWindow::sendButtonsShowWhatATextDrew()
{
    // A text with the CGRAM box ticked draws its e acute into slot 1.
    MainWindow *main = m_rig->windows.main;
    main->textGroup()->drawMissingBox()->setChecked(true);
    main->textGroup()->textBox()->setPlainText(QStringLiteral("caf\u00e9"));
    // Sends the text. The e acute is drawn into a slot on the way, and the label of that slot's
    // button changes with it.
    clickControl(main, "Button7");
    auto *send1 = m_rig->find<QPushButton>("BitBtn1");
    auto *send2 = m_rig->find<QPushButton>("BitBtn2");
    // The label names the character while the shortcut digit stays in place; the icon is gone as
    // long as a text's character holds the slot.
    QCOMPARE(send1->text(), QStringLiteral("\u00e9 Send &1"));
    QVERIFY(send1->icon().isNull());
    QCOMPARE(send2->text(), QStringLiteral("Send &2"));
    // The data panel names the drawn character as typed, not as its slot.
    QCOMPARE(main->statusPanels()->panelText(StatusPanels::Data), QStringLiteral("\u00e9"));

    // Uploading a character of one's own there makes it a custom slot again,
    // which the next text leaves alone.
    m_rig->click("BitBtn1");
    QCOMPARE(send1->text(), QStringLiteral("Send &1"));
    QVERIFY(!send1->icon().isNull());
    // Slot 0 belongs to Send 1. Marked as custom it is no longer free for texts, which is why the
    // same text sent again puts its character into the next slot and changes Send 2.
    QVERIFY(m_rig->rig.link.cgramSlots().at(0).custom);
    clickControl(main, "Button7");
    QCOMPARE(send2->text(), QStringLiteral("\u00e9 Send &2"));
}

// Needs a full application object, as the tests use widgets, focus and the clipboard.
QTEST_MAIN(TestCustomWindow)
#include "tst_customwindow.moc"
