#include "MonitorFixture.h"

#include "ui/widgets/ProgramFont.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

namespace {

using Field = MonitorGroup::Field;

// How the user finishes an edit.
enum class Finish {
    Leave,        // clicks another control
    PressButton,  // clicks the field's "<" with the mouse, leaving the field
    ProgramClick, // the program presses the "<", the focus stays
};

const QColor Fuchsia(0xff, 0x00, 0xff);

} // namespace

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
    void clickIntoFieldFreezesIt_data();
    void clickIntoFieldFreezesIt();
    void applyingAField_data();
    void applyingAField();
    void errorBox();

private:
    std::unique_ptr<MonitorFixture> m;
};

void TestPortEditing::initTestCase()
{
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
    QTest::newRow("pin 9 lit over a clear bit 7") << 0x80 << 0x00 << 9 << 1 << "W 378 80" << false;
    QTest::newRow("stale pin 3 carries into bit 2") << 0x00 << 0x02 << 3 << 1 << "W 378 04" << true;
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
    m->group->AnimTimer1Timer();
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

    for (const int pin : {1, 10, 11, 14, 17, 18, 25})
        QTest::newRow(qPrintable(QStringLiteral("pin %1").arg(pin))) << pin;
}

void TestPortEditing::otherLampsWriteNothing()
{
    QFETCH(int, pin);

    m->setRegisters(0x00, 0x78, 0x08);
    m->group->AnimTimer1Timer();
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

    m->group->AnimTimer1Timer();
    QCOMPARE(m->redPins(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 17}));

    // Neither a write nor a refresh moves it.
    QTest::mouseClick(m->group->lamp(2), Qt::LeftButton);
    m->group->AnimTimer1Timer();
    QCOMPARE(bar->value(), 255);
}

void TestPortEditing::clickIntoFieldFreezesIt_data()
{
    QTest::addColumn<Field>("field");

    const char *names[] = {"dec378", "dec379", "dec37a", "hex378", "hex379",
                           "hex37a", "b378",   "b379",   "b37a"};
    for (int f = 0; f < MonitorControls::FieldCount; ++f)
        QTest::newRow(names[f]) << Field(f);
}

void TestPortEditing::clickIntoFieldFreezesIt()
{
    QFETCH(Field, field);

    m->setRegisters(0xA5, 0x78, 0x08);
    m->group->AnimTimer1Timer();
    const QColor face = m->field(field)->color();

    m->clickInto(field);

    QVERIFY(!m->group->refreshFlag(field));
    QCOMPARE(m->field(field)->color(), Fuchsia);
    QVERIFY(m->field(field)->hasSelectedText());
    QCOMPARE(m->field(field)->selectedText(), m->field(field)->text());
    QVERIFY(face != Fuchsia);
    QCOMPARE(m->field(field)->objectName(), QString::fromLatin1(QTest::currentDataTag()));
}

void TestPortEditing::applyingAField_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("staysFrozen");
    // The row's decimal field right after, and after the next tick.
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("decimalAfterTick");

    const Finish leave = Finish::Leave;
    const Finish press = Finish::PressButton;
    const Finish program = Finish::ProgramClick;
    const QStringList none;
    const QString empty = QStringLiteral("'' is not a valid integer value.");

    // The registers start at data 0x5A (90), status 0x78 (120), control 0x08.
    QTest::newRow("1f in hex378, <")
        << Field::hex378 << "1f" << press << "W 378 1F" << none << false << "31"
        << "31";
    QTest::newRow("hex378 left without <")
        << Field::hex378 << "1f" << leave << "" << none << true << "90"
        << "90";
    QTest::newRow("hex378 beyond 32 bits writes 255")
        << Field::hex378 << "fffffffff" << press << "W 378 FF" << none << false << "2147483647"
        << "255";
    QTest::newRow("b378, <") << Field::b378 << "10000001" << program << "W 378 81" << none << false
                             << "129"
                             << "129";
    QTest::newRow("b378 left without <")
        << Field::b378 << "1" << leave << "" << none << true << "90"
        << "90";
    QTest::newRow("300 in dec378, left")
        << Field::dec378 << "300" << leave << "W 378 2C" << none << false << "300"
        << "44";
    QTest::newRow("300 in dec378, < from inside: exit, then button")
        << Field::dec378 << "300" << press << "W 378 2C | W 378 2C" << none << false << "300"
        << "44";
    QTest::newRow("dec379 left without <")
        << Field::dec379 << "5" << leave << "" << none << true << "5"
        << "5";
    QTest::newRow("dec379, <") << Field::dec379 << "5" << press << "W 379 05" << none << false
                               << "5"
                               << "5";
    QTest::newRow("dec37a, left") << Field::dec37a << "12" << leave << "W 37A 0C" << none << false
                                  << "12"
                                  << "12";
    QTest::newRow("dec37a, < by the program")
        << Field::dec37a << "12" << program << "W 37A 0C" << none << true << "12"
        << "12";
    QTest::newRow("hex379 applies its own text when left")
        << Field::hex379 << "f0" << leave << "W 379 F0" << none << false << "240"
        << "240";
    QTest::newRow("hex379 applies its own text on <")
        << Field::hex379 << "f0" << press << "W 379 F0 | W 379 F0" << none << false << "240"
        << "240";
    QTest::newRow("b379 applies its own text when left")
        << Field::b379 << "101" << leave << "W 379 05" << none << false << "5"
        << "5";
    QTest::newRow("hex37a applies its own text when left")
        << Field::hex37a << "c" << leave << "W 37A 0C" << none << false << "12"
        << "12";
    QTest::newRow("b37a applies its own text on <")
        << Field::b37a << "100" << press << "W 37A 04 | W 37A 04" << none << false << "4"
        << "4";
    QTest::newRow("b37a applies its own text, < by the program")
        << Field::b37a << "100" << program << "W 37A 04" << none << false << "4"
        << "4";
    QTest::newRow("emptied dec37a, left: error, nothing written")
        << Field::dec37a << "\b" << leave << "" << QStringList{empty} << false << ""
        << "8";
    QTest::newRow("emptied dec378, < pressed: one error, nothing written")
        << Field::dec378 << "\b" << press << "" << QStringList{empty} << false << ""
        << "90";
    QTest::newRow("emptied dec37a, < pressed: one error, nothing written")
        << Field::dec37a << "\b" << press << "" << QStringList{empty} << false << ""
        << "8";
    QTest::newRow("emptied dec379, <: error, nothing written")
        << Field::dec379 << "\b" << program << "" << QStringList{empty} << false << ""
        << "120";
    QTest::newRow("emptied hex378 is zero")
        << Field::hex378 << "\b" << press << "W 378 00" << none << false << "0"
        << "0";
    QTest::newRow("refused keys in dec378 leave the register as it was")
        << Field::dec378 << "-a x" << leave << "W 378 5A" << none << false << "90"
        << "90";
    QTest::newRow("refused keys in hex378 leave the register as it was")
        << Field::hex378 << "-gx " << press << "W 378 5A" << none << false << "90"
        << "90";
    QTest::newRow("a decimal that overflows keeps its first nine digits")
        << Field::dec378 << "99999999999" << leave << "W 378 FF" << none << false << "999999999"
        << "255";
}

void TestPortEditing::applyingAField()
{
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, writes);
    QFETCH(QStringList, errors);
    QFETCH(bool, staysFrozen);
    QFETCH(QString, decimal);
    QFETCH(QString, decimalAfterTick);

    m->setRegisters(0x5A, 0x78, 0x08);
    m->group->AnimTimer1Timer();
    const Field decimalField =
        MonitorControls::fieldAt(NumberBase::Dec, MonitorControls::rowOf(field));
    const QColor face = m->field(field)->color();

    m->clickInto(field);
    QTest::keyClicks(m->field(field), typed);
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

    QCOMPARE(m->rig.log.joined(), writes);
    QCOMPARE(m->errors, errors);
    QCOMPARE(!m->group->refreshFlag(field), staysFrozen);
    QCOMPARE(m->field(field)->color(), staysFrozen ? Fuchsia : face);
    QCOMPARE(m->field(decimalField)->text(), decimal);

    m->group->AnimTimer1Timer();
    QCOMPARE(m->field(decimalField)->text(), decimalAfterTick);
    if (staysFrozen)
        QCOMPARE(m->field(field)->text(), typed);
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
    group->AnimTimer1Timer();
    window.show();
    window.activateWindow();
    elsewhere->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    NumberEdit *dec37a = group->field(MonitorGroup::dec37a);
    QTest::mouseClick(dec37a, Qt::LeftButton, {}, dec37a->rect().center());
    QTest::keyClick(dec37a, Qt::Key_Backspace);

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Closes the box from inside its own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QTest::mouseClick(elsewhere, Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Tavelo"));
    QCOMPARE(text, QStringLiteral("'' is not a valid integer value."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(rig.log.joined(), QString());
    QVERIFY(group->refreshFlag(MonitorGroup::dec37a));
}

QTEST_MAIN(TestPortEditing)
#include "tst_portediting.moc"
