/*
 * Drives the port monitor as a user would, through lamps, scroll bar, fields and buttons, and
 * compares the port writes, the error texts and the state shown afterwards. A new fixture is built
 * for each row and dropped after it, so no register, log entry or held field carries over. A
 * typical test sets the registers, refreshes so that the group shows them, acts, and then reads
 * the log, where W 378 1F means that 1F was written to address 378. A field being edited is
 * frozen: its refresh flag is off and its colour is fuchsia until the edit is applied or refused.
 */
#include "MonitorFixture.h"

#include "ui/widgets/ProgramFont.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

namespace {

using Field = MonitorGroup::Field;

// How the user finishes an edit.
enum class Finish {
    Leave,        // clicks another control
    PressButton,  // clicks the field's "<" with the mouse, leaving the field
    ProgramClick, // the program presses the "<", the focus stays
};

// What color() returns for a frozen field; after the edit is applied or refused the former colour
// has to be back.
const QColor Fuchsia(0xff, 0x00, 0xff);

} // namespace

// Lets Finish be a column type of the test table. It has to stand at global scope, outside the
// unnamed namespace, because it specialises a Qt template.
Q_DECLARE_METATYPE(Finish)

// Writing the port by hand: data lamps, the scroll bar, and the nine fields
// with their exits and "<" buttons.
class TestPortEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dataLampClicks_data();
    void dataLampClicks();
    void otherLampsWriteNothing_data();
    void otherLampsWriteNothing();
    void scrollBarWritesTheDataRegister();
    void wheelMovesTheScrollBarOnlyWithFocus();
    void clickIntoFieldFreezesIt_data();
    void clickIntoFieldFreezesIt();
    void applyingAField_data();
    void applyingAField();
    void pastedTexts_data();
    void pastedTexts();
    void typingIntoAFieldReachedByTab();
    void errorBox();

private:
    void finishEdit(Field field, Finish finish) const;
    // The texts of the field's row: decimal, hexadecimal and binary.
    QString rowTexts(Field field) const;

    std::unique_ptr<MonitorFixture> m;
};

// The three ways differ in what reaches the field. A mouse press on the button takes the focus
// first, so the field sees an exit and then the button a click; click() from the program leaves
// the focus alone, so only the button acts.
void TestPortEditing::finishEdit(Field field, Finish finish) const
{
    switch (finish) {
    case Finish::Leave:
        m->leave();
        break;
    case Finish::PressButton:
        QTest::mouseClick(m->group->applyButton(field), Qt::LeftButton);
        break;
    case Finish::ProgramClick:
        m->group->applyButton(field)->click();
        break;
    }
}

QString TestPortEditing::rowTexts(Field field) const
{
    QStringList texts;
    // The fields of one register share a row, one per base. Joining with single blanks keeps an
    // empty field visible: 90, an empty text and 1011010 come out with two blanks between the
    // numbers.
    for (int base = 0; base < NumberBaseCount; ++base)
        texts << m->field(MonitorControls::fieldAt(NumberBase(base), MonitorControls::rowOf(field)))
                     ->text();
    return texts.join(QLatin1Char(' '));
}

void TestPortEditing::initTestCase()
{
    // errorBox() compares the title of the message box with this name, so it must be set before
    // that test runs.
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setFont(programFont());
}

void TestPortEditing::init()
{
    m = std::make_unique<MonitorFixture>();
    QVERIFY(m->show());
}

void TestPortEditing::cleanup()
{
    m.reset();
}

// The shown column is the data register at the last refresh, the now column its content at the
// click. Pin 2 stands for bit 0 and pin 9 for bit 7. A click adds the bit's value to the register
// if the lamp is dark and subtracts it if lit, keeping eight bits; it does not set or clear a
// single bit, which matters when the lamp is out of date.
void TestPortEditing::dataLampClicks_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<bool>("lampOn");

    QTest::newRow("pin 2 from 00") << 0x00 << 0x00 << 2 << 1 << "W 378 01" << true;
    QTest::newRow("pin 2 twice") << 0x00 << 0x00 << 2 << 2 << "W 378 01 | W 378 00" << false;
    QTest::newRow("pin 9 sets bit 7") << 0x00 << 0x00 << 9 << 1 << "W 378 80" << true;
    QTest::newRow("pin 9 clears bit 7") << 0xFF << 0xFF << 9 << 1 << "W 378 7F" << false;
    // 0x00 minus 0x80 is 0x80 again in eight bits, so the lamp goes dark while bit 7 gets set.
    QTest::newRow("pin 9 lit over a clear bit 7") << 0x80 << 0x00 << 9 << 1 << "W 378 80" << false;
    // The dark lamp adds 2 to a register that already holds 2, which gives 4: bit 1 is cleared and
    // bit 2 set.
    QTest::newRow("stale pin 3 carries into bit 2") << 0x00 << 0x02 << 3 << 1 << "W 378 04" << true;
    // The lit lamp subtracts 8 from 0, and the borrow runs through the upper bits: F8.
    QTest::newRow("stale pin 5 borrows") << 0x08 << 0x00 << 5 << 1 << "W 378 F8" << false;
}

void TestPortEditing::dataLampClicks()
{
    QFETCH(int, shown);
    QFETCH(int, now);
    QFETCH(int, pin);
    QFETCH(int, clicks);
    QFETCH(QString, writes);
    QFETCH(bool, lampOn);

    m->setRegisters(shown, 0x78, 0x08);
    m->group->refreshRegisters();
    // Changes the register behind the lamps, without a refresh, so they go on showing the old
    // value.
    m->rig.io.setValue(0x378, std::uint8_t(now));

    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(m->group->lamp(pin), Qt::LeftButton);

    QCOMPARE(m->rig.log.joined(), writes);
    QCOMPARE(m->group->lamp(pin)->isLedOn(), lampOn);
    QCOMPARE(m->group->scrollBar()->value(), 0);
}

void TestPortEditing::otherLampsWriteNothing_data()
{
    QTest::addColumn<int>("pin");

    // None of these is one of the data pins 2 to 9, so a click must neither write nor switch the
    // lamp.
    for (const int pin : {1, 10, 11, 14, 17, 18, 25})
        QTest::newRow(qPrintable(QStringLiteral("pin %1").arg(pin))) << pin;
}

void TestPortEditing::otherLampsWriteNothing()
{
    QFETCH(int, pin);

    m->setRegisters(0x00, 0x78, 0x08);
    m->group->refreshRegisters();
    const bool before = m->group->lamp(pin)->isLedOn();

    QTest::mouseClick(m->group->lamp(pin), Qt::LeftButton);

    QCOMPARE(m->rig.log.joined(), QString());
    QCOMPARE(m->group->lamp(pin)->isLedOn(), before);
}

void TestPortEditing::scrollBarWritesTheDataRegister()
{
    QScrollBar *bar = m->group->scrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(m->rig.log.joined(), QStringLiteral("W 378 01 | W 378 FF"));

    m->group->refreshRegisters();
    // Pins 2 to 9 carry the eight bits of FF; the other four are status and control lines.
    QCOMPARE(m->redPins(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 17}));

    // Neither a write nor a refresh moves it.
    QTest::mouseClick(m->group->lamp(2), Qt::LeftButton);
    m->group->refreshRegisters();
    // The click on the lit pin 2 wrote FE, but the bar keeps 255: it writes to the port and does
    // not follow it.
    QCOMPARE(bar->value(), 255);
}

void TestPortEditing::wheelMovesTheScrollBarOnlyWithFocus()
{
    QScrollBar *bar = m->group->scrollBar();
    QCOMPARE(bar->accessibleName(), QStringLiteral("Data register value"));
    QVERIFY(bar->toolTip().startsWith(QStringLiteral("Data register value")));
    const auto turnWheel = [bar] {
        const QPointF at = QRectF(bar->rect()).center();
        // -120 is one notch of a common wheel, turned towards the user, which moves the bar to
        // higher values.
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    };

    // The focus is in another control: the wheel passes the bar by.
    turnWheel();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(m->rig.log.joined(), QString());

    bar->setFocus(Qt::TabFocusReason);
    turnWheel();
    QVERIFY(bar->value() > 0);
    // How far a notch goes depends on the system's wheel setting, so the expected byte is taken
    // from the bar: a value of 3 would need W 378 03.
    QCOMPARE(m->rig.log.joined(),
             QStringLiteral("W 378 %1").arg(bar->value(), 2, 16, QLatin1Char('0')).toUpper());
}

void TestPortEditing::clickIntoFieldFreezesIt_data()
{
    QTest::addColumn<Field>("field");

    // The names must follow the order of the Field values, since f picks both. They do double
    // duty: the row's name is compared with the field's object name at the end of the test.
    const char *names[] = {"dec378", "dec379", "dec37a", "hex378", "hex379",
                           "hex37a", "b378",   "b379",   "b37a"};
    for (int f = 0; f < MonitorControls::FieldCount; ++f)
        QTest::newRow(names[f]) << Field(f);
}

void TestPortEditing::clickIntoFieldFreezesIt()
{
    QFETCH(Field, field);

    m->setRegisters(0xA5, 0x78, 0x08);
    m->group->refreshRegisters();
    const QColor face = m->field(field)->color();

    m->clickInto(field);

    QVERIFY(!m->group->refreshFlag(field));
    QCOMPARE(m->field(field)->color(), Fuchsia);
    // The whole text has to be selected, so that the next key replaces it.
    QVERIFY(m->field(field)->hasSelectedText());
    QCOMPARE(m->field(field)->selectedText(), m->field(field)->text());
    // Makes sure that the colour did change; with a fuchsia face the check above would prove
    // nothing.
    QVERIFY(face != Fuchsia);
    QCOMPARE(m->field(field)->objectName(), QString::fromLatin1(QTest::currentDataTag()));
}

// Leaving does not mean the same for the nine fields. hex378, b378 and dec379 write only when
// their button is used, and stay frozen when left without it; the other six also write on exit.
// Pressing the button of one of those six with the mouse therefore writes twice, first for the
// exit and then for the click, as with 255 in dec378, while click() from the program writes once.
void TestPortEditing::applyingAField_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("staysFrozen");
    // The row's decimal, hexadecimal and binary texts right after, and after
    // the next tick.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("rowAfterTick");

    const Finish leave = Finish::Leave;
    const Finish press = Finish::PressButton;
    const Finish program = Finish::ProgramClick;
    const QStringList none;
    // Builds the one message expected for a refused text. The base name also picks the range
    // quoted at the end, so the limits of a byte appear in the notation of the field.
    const auto refused = [](const char *field, const char *base, const QString &text) {
        static const QMap<QString, QString> ranges{
            {"decimal", "0 to 255"}, {"hex", "00 to FF"}, {"binary", "00000000 to 11111111"}};
        return QStringList{
            QStringLiteral("%1 register (%2): '%3' is not a byte: %4")
                .arg(QLatin1String(field), QLatin1String(base), text, ranges[QLatin1String(base)])};
    };

    // The registers start at data 0x5A (90), status 0x78 (120), control 0x08.
    const QString data = QStringLiteral("90 5a 1011010");
    const QString status = QStringLiteral("120 78 1111000");
    const QString control = QStringLiteral("8 8 1000");
    QTest::newRow("1f in hex378, <")
        << Field::dataHexField << "1f" << press << "W 378 1F" << none << false << "31 1f 11111"
        << "31 1f 11111";
    QTest::newRow("0ff in hex378, <: leading zero")
        << Field::dataHexField << "0ff" << press << "W 378 FF" << none << false << "255 ff 11111111"
        << "255 ff 11111111";
    QTest::newRow("hex378 left without <")
        << Field::dataHexField << "1f" << leave << "" << none << true << "90 1f 1011010" << data;
    // A refused text is not written and the field thaws, but the text stays in place until the
    // next refresh puts the register's value back: 90 abc 1011010 first, then 90 5a 1011010.
    QTest::newRow("abc in hex378: refused")
        << Field::dataHexField << "abc" << press << "" << refused("Data", "hex", "abc") << false
        << "90 abc 1011010" << data;
    // Digits count in the field's own base: 256 here is 598 in decimal, and 1e3 below is 483, not
    // 1000.
    QTest::newRow("256 in hex378: refused")
        << Field::dataHexField << "256" << press << "" << refused("Data", "hex", "256") << false
        << "90 256 1011010" << data;
    QTest::newRow("1e3 in hex378: refused")
        << Field::dataHexField << "1e3" << press << "" << refused("Data", "hex", "1e3") << false
        << "90 1e3 1011010" << data;
    QTest::newRow("hex378 beyond 32 bits: refused")
        << Field::dataHexField << "fffffffff" << press << "" << refused("Data", "hex", "fffffffff")
        << false << "90 fffffffff 1011010" << data;
    // keyClicks() turns the backspace character into the Backspace key. The click has selected the
    // text, so one key empties the field. An empty text is refused here and not read as 0.
    QTest::newRow("emptied hex378: refused")
        << Field::dataHexField << "\b" << press << "" << refused("Data", "hex", "") << false
        << "90  1011010" << data;
    QTest::newRow("b378, < by the program") << Field::dataBinaryField << "10000001" << program
                                            << "W 378 81" << none << false << "129 81 10000001"
                                            << "129 81 10000001";
    QTest::newRow("eight ones in b378") << Field::dataBinaryField << "11111111" << program
                                        << "W 378 FF" << none << false << "255 ff 11111111"
                                        << "255 ff 11111111";
    QTest::newRow("nine ones in b378: refused")
        << Field::dataBinaryField << "111111111" << program << ""
        << refused("Data", "binary", "111111111") << false << "90 5a 111111111" << data;
    QTest::newRow("b378 left without <")
        << Field::dataBinaryField << "1" << leave << "" << none << true << "90 5a 1" << data;
    QTest::newRow("255 in dec378, left") << Field::dataDecimalField << "255" << leave << "W 378 FF"
                                         << none << false << "255 ff 11111111"
                                         << "255 ff 11111111";
    QTest::newRow("255 in dec378, < from inside: exit, then button")
        << Field::dataDecimalField << "255" << press << "W 378 FF | W 378 FF" << none << false
        << "255 ff 11111111"
        << "255 ff 11111111";
    QTest::newRow("256 in dec378, left: refused")
        << Field::dataDecimalField << "256" << leave << "" << refused("Data", "decimal", "256")
        << false << "256 5a 1011010" << data;
    // The exit reports the refusal, and the click that follows adds neither a second message nor a
    // write.
    QTest::newRow("300 in dec378, < from inside: one refusal")
        << Field::dataDecimalField << "300" << press << "" << refused("Data", "decimal", "300")
        << false << "300 5a 1011010" << data;
    QTest::newRow("eight ones in dec378: refused")
        << Field::dataDecimalField << "11111111" << leave << ""
        << refused("Data", "decimal", "11111111") << false << "11111111 5a 1011010" << data;
    QTest::newRow("twelve nines in dec378: refused whole")
        << Field::dataDecimalField << "999999999999" << leave << ""
        << refused("Data", "decimal", "999999999999") << false << "999999999999 5a 1011010" << data;
    QTest::newRow("dec379 left without <") << Field::statusDecimalField << "5" << leave << ""
                                           << none << true << "5 78 1111000" << status;
    QTest::newRow("dec379, <") << Field::statusDecimalField << "5" << press << "W 379 05" << none
                               << false << "5 5 101"
                               << "5 5 101";
    QTest::newRow("dec37a, left") << Field::controlDecimalField << "12" << leave << "W 37A 0C"
                                  << none << false << "12 c 1100"
                                  << "12 c 1100";
    QTest::newRow("dec37a, < by the program") << Field::controlDecimalField << "12" << program
                                              << "W 37A 0C" << none << false << "12 c 1100"
                                              << "12 c 1100";
    QTest::newRow("hex379 applies its own text when left")
        << Field::statusHexField << "f0" << leave << "W 379 F0" << none << false
        << "240 f0 11110000"
        << "240 f0 11110000";
    QTest::newRow("hex379 applies its own text on <")
        << Field::statusHexField << "f0" << press << "W 379 F0 | W 379 F0" << none << false
        << "240 f0 11110000"
        << "240 f0 11110000";
    QTest::newRow("100 in hex379, left: refused")
        << Field::statusHexField << "100" << leave << "" << refused("Status", "hex", "100") << false
        << "120 100 1111000" << status;
    QTest::newRow("b379 applies its own text when left")
        << Field::statusBinaryField << "101" << leave << "W 379 05" << none << false << "5 5 101"
        << "5 5 101";
    QTest::newRow("hex37a applies its own text when left")
        << Field::controlHexField << "c" << leave << "W 37A 0C" << none << false << "12 c 1100"
        << "12 c 1100";
    QTest::newRow("b37a applies its own text on <")
        << Field::controlBinaryField << "100" << press << "W 37A 04 | W 37A 04" << none << false
        << "4 4 100"
        << "4 4 100";
    QTest::newRow("b37a applies its own text, < by the program")
        << Field::controlBinaryField << "100" << program << "W 37A 04" << none << false << "4 4 100"
        << "4 4 100";
    // The expected row ends in a blank because its last text, the binary one, is empty.
    QTest::newRow("emptied b37a, left: refused")
        << Field::controlBinaryField << "\b" << leave << "" << refused("Control", "binary", "")
        << false << "8 8 " << control;
    QTest::newRow("emptied dec37a, left: refused")
        << Field::controlDecimalField << "\b" << leave << "" << refused("Control", "decimal", "")
        << false << " 8 1000" << control;
    QTest::newRow("emptied dec378, < pressed: one refusal")
        << Field::dataDecimalField << "\b" << press << "" << refused("Data", "decimal", "") << false
        << " 5a 1011010" << data;
    QTest::newRow("emptied dec37a, < pressed: one refusal")
        << Field::controlDecimalField << "\b" << press << "" << refused("Control", "decimal", "")
        << false << " 8 1000" << control;
    QTest::newRow("emptied dec379, <: refused")
        << Field::statusDecimalField << "\b" << program << "" << refused("Status", "decimal", "")
        << false << " 78 1111000" << status;
    // The dropped keys do not touch the selected text either, so it is still 90 and leaving writes
    // it back as 5A: a write happens even when nothing was changed.
    QTest::newRow("keys that are no digits leave the field as it was")
        << Field::dataDecimalField << "-a x" << leave << "W 378 5A" << none << false << data
        << data;
    QTest::newRow("keys that are no hex digits leave the field as it was")
        << Field::dataHexField << "-gx " << press << "W 378 5A" << none << false << data << data;
    QTest::newRow("keys that are no binary digits leave the field as it was")
        << Field::dataBinaryField << "abc-5 7" << press << "W 378 5A" << none << false << data
        << data;
}

void TestPortEditing::applyingAField()
{
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, writes);
    QFETCH(QStringList, errors);
    QFETCH(bool, staysFrozen);
    QFETCH(QString, row);
    QFETCH(QString, rowAfterTick);

    m->setRegisters(0x5A, 0x78, 0x08);
    m->group->refreshRegisters();
    const QColor face = m->field(field)->color();

    m->clickInto(field);
    QTest::keyClicks(m->field(field), typed);
    finishEdit(field, finish);

    QCOMPARE(m->rig.log.joined(), writes);
    QCOMPARE(m->user.errors, errors);
    QCOMPARE(!m->group->refreshFlag(field), staysFrozen);
    QCOMPARE(m->field(field)->color(), staysFrozen ? Fuchsia : face);
    QCOMPARE(rowTexts(field), row);

    m->group->refreshRegisters();
    // A refresh must pass over a frozen field, so its row stays as it was. The rowAfterTick column
    // applies to fields that have thawed.
    QCOMPARE(rowTexts(field), staysFrozen ? row : rowAfterTick);
}

void TestPortEditing::pastedTexts_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("row");

    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    const QString binaryRange = QStringLiteral("' is not a byte: 00000000 to 11111111");
    const auto binary = [&](const char *text) {
        return QStringList{QStringLiteral("Data register (binary): '") + QLatin1String(text) +
                           binaryRange};
    };
    const QString data = QStringLiteral("90 5a 1011010");

    // Each paste replaces the field's selected text; then its "<" is pressed.
    QTest::newRow("ff into hex378, Ctrl+V")
        << Field::dataHexField << "ff" << ctrlV << "W 378 FF" << QStringList() << "255 ff 11111111";
    QTest::newRow("101 with blanks into b37a, Shift+Insert")
        << Field::controlBinaryField << " 101\n"
        << shiftInsert << "W 37A 05" << QStringList() << "5 5 101";
    QTest::newRow("256 into dec378: refused when applied")
        << Field::dataDecimalField << "256" << ctrlV << ""
        << QStringList{"Data register (decimal): '256' is not a byte: 0 to 255"}
        << "256 5a 1011010";
    // A paste that is refused leaves the old text, so the button then writes 5A again, and the one
    // message comes from the paste. In the row for 256 into dec378 the paste goes in and the
    // refusal comes from applying it.
    QTest::newRow("abc into b378: refused when pasted")
        << Field::dataBinaryField << "abc" << ctrlV << "W 378 5A" << binary("abc") << data;
    QTest::newRow("-5 into b378: refused when pasted")
        << Field::dataBinaryField << "-5" << ctrlV << "W 378 5A" << binary("-5") << data;
    QTest::newRow("256 into b378: refused when pasted")
        << Field::dataBinaryField << "256" << shiftInsert << "W 378 5A" << binary("256") << data;
    QTest::newRow("ff into b378: refused when pasted")
        << Field::dataBinaryField << "ff" << ctrlV << "W 378 5A" << binary("ff") << data;
    // The message quotes 7 without its blanks: they are cut off before the text is reported.
    QTest::newRow("7 with blanks into b378: refused when pasted")
        << Field::dataBinaryField << " 7 " << ctrlV << "W 378 5A" << binary("7") << data;
}

void TestPortEditing::pastedTexts()
{
    QFETCH(Field, field);
    QFETCH(QString, clipboard);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, writes);
    QFETCH(QStringList, errors);
    QFETCH(QString, row);

    m->setRegisters(0x5A, 0x78, 0x08);
    m->group->refreshRegisters();
    QGuiApplication::clipboard()->setText(clipboard);

    m->clickInto(field);
    QTest::keyClick(m->field(field), keys.key(), keys.keyboardModifiers());
    // click() keeps the focus in the field, so no exit adds a second write or message for the
    // fields that write when left.
    finishEdit(field, Finish::ProgramClick);

    QCOMPARE(m->rig.log.joined(), writes);
    QCOMPARE(m->user.errors, errors);
    QCOMPARE(rowTexts(field), row);
}

void TestPortEditing::typingIntoAFieldReachedByTab()
{
    m->setRegisters(0x05, 0x78, 0x08);
    m->group->refreshRegisters();
    NumberEdit *dataDecimalField = m->field(Field::dataDecimalField);
    dataDecimalField->setFocus(Qt::TabFocusReason);
    // Arriving by Tab does not freeze the field; the first key does.
    QVERIFY(m->group->refreshFlag(Field::dataDecimalField));
    // Drops a selection and goes to the end, so the 0 is added to the 5 and gives 50, and does not
    // replace it.
    dataDecimalField->end(false);

    // Typing holds the field as a click would: the refresh leaves it alone.
    QTest::keyClick(dataDecimalField, Qt::Key_0);
    QVERIFY(!m->group->refreshFlag(Field::dataDecimalField));
    QCOMPARE(dataDecimalField->color(), Fuchsia);
    m->group->refreshRegisters();
    // The register still holds 5; a refresh that ignored the hold would have put 5 back.
    QCOMPARE(dataDecimalField->text(), QStringLiteral("50"));

    QTest::keyClick(dataDecimalField, Qt::Key_Tab);
    // Tab leaves the field, and this one writes on exit: 50 is 32 in hexadecimal.
    QCOMPARE(m->rig.log.joined(), QStringLiteral("W 378 32"));
    QVERIFY(m->group->refreshFlag(Field::dataDecimalField));
}

void TestPortEditing::errorBox()
{
    // The group as the program has it: no reporter of the test's own.
    LcdRig rig;
    rig.link.SetPortBase(0x378);
    rig.io.setValue(0x37A, 0x08);
    QWidget window;
    window.resize(460, 200);
    auto *group = new MonitorGroup(rig.link, &window);
    group->setGeometry(8, 25, 321, 152);
    auto *elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(344, 41, 100, 21);
    holdRefresh(rig.link, group);
    group->setAllRefreshFlags();
    group->refreshRegisters();
    window.show();
    window.activateWindow();
    // The focus starts outside the field, so the first click is a real entry and the last one a
    // real exit.
    elsewhere->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    NumberEdit *controlDecimalField = group->field(MonitorGroup::controlDecimalField);
    QTest::mouseClick(controlDecimalField, Qt::LeftButton, {},
                      controlDecimalField->rect().center());
    QTest::keyClick(controlDecimalField, Qt::Key_Backspace);

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Closes the box from inside its own event loop.
    QTimer::singleShot(0, this, [&] {
        // Runs inside the loop of the message box. With no box open the pointer is null and the
        // three variables keep their start values, so the comparisons below fail and nothing is
        // read through a null pointer.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    // The timer must be queued before this click: leaving the empty field opens the box, and the
    // click does not return until the timer's function has closed it.
    QTest::mouseClick(elsewhere, Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Tavelo"));
    QCOMPARE(text, QStringLiteral("Control register (decimal): '' is not a byte: 0 to 255"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(rig.log.joined(), QString());
    // A refusal ends the edit, so the field follows the register again although nothing was
    // written.
    QVERIFY(group->refreshFlag(MonitorGroup::controlDecimalField));
}

QTEST_MAIN(TestPortEditing)
#include "tst_portediting.moc"
