/*
 * Drives the program's windows on a simulated display module and checks two things: that text sent
 * after a command appears where the module's cursor was left, and that the module misses no byte
 * when commands follow back to back. ModuleRig owns the module and the main window and offers the
 * user's actions as short calls. An action runs from a control or menu entry through the link into
 * the simulated controller, and the tests read the result from the controller's memory and its
 * count of lost bytes, not just from the program's own record of the display.
 */
#include "FindControl.h"
#include "SimulatedModuleRig.h"
#include "panel/PanelText.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/ShiftPanel.h"
#include "ui/main/TextGroup.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// The program's windows on the simulated module, whose clock only the
// pauses move (and a microsecond per write): commands come back to back,
// faster than any user, so every byte the module misses shows.
struct ModuleRig {
    explicit ModuleRig(int delayMs = 10)
    {
        windows = createProgramWindows(module.link, &module.io.board(), nullptr,
                                       {delayMs, StartChoices().display});
        windows.main->initializeAtStart();
    }
    // Runs before the members are destroyed, so the windows go while the link they work on still
    // exists. The rig owns main by plain pointer; copies are forbidden because a second rig would
    // delete it again.
    ~ModuleRig() { delete windows.main; }
    ModuleRig(const ModuleRig &) = delete;
    ModuleRig &operator=(const ModuleRig &) = delete;

    MainWindow *main() const { return windows.main; }
    const Hd44780 &controller() { return module.io.board().controller(); }
    const DisplayModel &display() const { return module.link.display(); }
    void choose(const char *caption) const
    {
        QAction *entry = main()->menu()->entry(QLatin1String(caption));
        QVERIFY2(entry, caption);
        entry->trigger();
    }
    void send(const QString &text) const
    {
        main()->textGroup()->textBox()->setPlainText(text);
        clickControl(main(), "Button7");
    }
    void keys(const QString &letters) const
    {
        for (const QChar letter : letters)
            clickControl(main(), qPrintable(QStringLiteral("key") + letter.toUpper()));
    }
    void shift(const char *arrow, bool display, int count) const
    {
        // Mode and count are set before the arrow is clicked, since the click acts on what the two
        // controls hold at that moment.
        main()->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(display);
        main()->findChild<NumberEdit *>(QStringLiteral("shpos"))->setValue(count);
        clickControl(main(), arrow);
    }
    // The demonstration for turns turns (one at least: the flag that Stop
    // clears is set after the first wait); its waits last no time.
    void demo(CharacterDemos::Demo which, int turns) const
    {
        int waits = 0;
        // With turns at 1 the first wait passes and the second calls stop(). The counter is a
        // local captured by reference, so each call of demo() puts in its own wait function before
        // it starts a demonstration.
        windows.custom->demos().setWait([this, &waits, turns](MessageWait &) {
            if (++waits == turns + 1)
                windows.custom->demos().stop();
            return true;
        });
        if (which == CharacterDemos::Demo::Ship)
            windows.custom->startShipDemo();
        else
            windows.custom->startRoundFigureDemo();
    }
    QStringList rows() { return PanelText::visibleRows(controller(), display().type()); }

    SimulatedModuleRig module{1};
    ProgramWindows windows;
};

using Steps = std::function<void(ModuleRig &)>;

QString padded(const QString &row, int columns)
{
    // Rows read from the module have their full width, so an expected empty row on a 4x16 becomes
    // 16 spaces.
    return row.leftJustified(columns, QLatin1Char(' '));
}

} // namespace

// Lets QtTest keep the steps in a column; the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

// Where the next text lands after each command that moves the controller's
// cursor, on the simulated module; and that no command, at the default delay
// or at 1 ms, sends a byte the module misses.
class TestModuleFollows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(programFont()); }
    void nextTextLandsAtTheCursor_data();
    void nextTextLandsAtTheCursor();
    void textAfterADemonstration();
    void everyCommandKeepsUp_data();
    void everyCommandKeepsUp();
};

void TestModuleFollows::nextTextLandsAtTheCursor_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // of the type in use at the end, right-padded

    // Sixteen letters fill row 1. Home moves the cursor and leaves the text, so DEF replaces only
    // ABC.
    QTest::newRow("after Home, on row 1") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("ABCDEFGHIJKLMNOP"));
        r.choose("Cursor Home");
    }) << "DEF" << QStringList{"DEFDEFGHIJKLMNOP", "", "", ""};
    QTest::newRow("after seven keys, on row 1 after them")
        << Steps([](ModuleRig &r) { r.keys(QStringLiteral("abcdefg")); }) << "XYZ"
        << QStringList{"abcdefgXYZ", "", "", ""};
    // Fifteen letters leave one free cell: p takes it, q opens row 2, and R follows q.
    QTest::newRow("keys wrap to the next row as a text does") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("ABCDEFGHIJKLMNO"));
        r.keys(QStringLiteral("pq"));
    }) << "R" << QStringList{"ABCDEFGHIJKLMNOp", "qR", "", ""};
    // Forty characters fill rows 1 and 2 and put eight on row 3, which a 2x16 does not have.
    // Choosing the type sends Home, so Hi lands on row 1 and the rest stays.
    QTest::newRow("2x16 chosen with the cursor on row 3 of 4x16") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"));
        r.choose("2x16");
    }) << "Hi" << QStringList{"HiCDEFGHIJKLMNOP", "QRSTUVWXYZabcdef"};
    QTest::newRow("2x16 chosen from row 4 of 4x20") << Steps([](ModuleRig &r) {
        r.choose("4x20");
        r.send(QString(61, QLatin1Char('x')));
        r.choose("2x16");
    }) << "0123456789abcdef" << QStringList{"0123456789abcdef", "xxxxxxxxxxxxxxxx"};
    QTest::newRow("after Init Display, from the start") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("Hello"));
        r.choose("Initialize Display");
    }) << "World" << QStringList{"World", "", "", ""};
    // An upload points the controller at character memory, so the address must be brought back to
    // the cell after AB before more text follows.
    QTest::newRow("after an upload, in display memory") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("AB"));
        r.windows.custom->UploadSlot(0);
    }) << "CD" << QStringList{"ABCD", "", "", ""};
    QTest::newRow("after Set CGRAM Address, in display memory") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("AB"));
        r.main()->monitor()->field(MonitorGroup::dataDecimalField)->setText(QStringLiteral("8"));
        r.choose("Set CGRAM Address");
    }) << "CD" << QStringList{"ABCD", "", "", ""};
    // Row 2 starts at address 64, so 66 is its third column and two blanks stand before CD.
    QTest::newRow("after Set DDRAM Address 64, on row 2") << Steps([](ModuleRig &r) {
        r.main()->monitor()->field(MonitorGroup::dataDecimalField)->setText(QStringLiteral("66"));
        r.choose("Set DDRAM Address");
    }) << "CD" << QStringList{"", "  CD", "", ""};
    // AB leaves the cursor on column 2, counted from 0; three shifts put it on 5, with three
    // blanks between.
    QTest::newRow("after three cursor shifts right") << Steps([](ModuleRig &r) {
        r.send(QStringLiteral("AB"));
        r.shift("right_shift_but", false, 3);
    }) << "CD" << QStringList{"AB   CD", "", "", ""};
}

void TestModuleFollows::nextTextLandsAtTheCursor()
{
    QFETCH(Steps, steps);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    ModuleRig rig;
    const CharacterRom::Glyph slot0 = rig.controller().glyph(0);
    steps(rig);
    // The tracked cursor stands where the controller's does.
    if (!rig.display().addressInCgram() && !rig.display().rowFull())
        QCOMPARE(int(rig.display().cursorAddress()), int(rig.controller().addressCounter()));
    // The row's name decides here: a row that uploads must carry the word upload in its tag, or
    // the last check below would hold it to the glyph from the start.
    const bool uploaded = QByteArray(QTest::currentDataTag()).contains("upload");
    // Taken after the steps and before the text, so a difference afterwards can come only from the
    // text.
    const CharacterRom::Glyph slotBefore = rig.controller().glyph(0);
    rig.send(text);

    // Read after the steps, which may have changed the display type.
    const int columns = rig.display().columns();
    QStringList expected;
    for (const QString &row : rows)
        expected << padded(row, columns);
    QCOMPARE(rig.rows(), expected);
    QCOMPARE(rig.controller().lostCount(), std::uint64_t(0));
    // Nothing of the text went into a custom character.
    QCOMPARE(rig.controller().glyph(0), slotBefore);
    if (!uploaded)
        QCOMPARE(rig.controller().glyph(0), slot0);
}

// The demonstration leaves the controller after its scene; the text goes
// there, into display memory, and its characters stay whole.
void TestModuleFollows::textAfterADemonstration()
{
    ModuleRig rig;
    rig.demo(CharacterDemos::Demo::Ship, 1);
    rig.send(QStringLiteral("OK"));
    QCOMPARE(rig.controller().ddramAt(12), std::uint8_t('O'));
    QCOMPARE(rig.controller().ddramAt(13), std::uint8_t('K'));
    for (int slot = 0; slot < 4; ++slot) {
        const CharacterRom::Glyph glyph = rig.controller().glyph(std::uint8_t(slot));
        const auto &rows = CharacterDemos::ShipCharacters[std::size_t(slot)];
        // Letters sent while the controller still pointed at character memory would overwrite
        // glyph rows, so the four ship characters are compared with their source.
        QVERIFY(std::equal(rows.begin(), rows.end(), glyph.begin()));
    }
    QCOMPARE(rig.controller().lostCount(), std::uint64_t(0));
}

void TestModuleFollows::everyCommandKeepsUp_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("default delay") << 10;
    QTest::newRow("1 ms") << 1;
}

// Every command and both demonstrations, back to back: the steps the delay
// governs wait for it, and the others for the controller's busy time.
void TestModuleFollows::everyCommandKeepsUp()
{
    QFETCH(int, delayMs);

    ModuleRig rig(delayMs);
    // 4x16 comes last, so the type the rest of the test counts on is in use again.
    for (const char *caption :
         {"Blinking ON", "Blinking OFF", "Cursor ON", "Cursor OFF", "Display OFF", "Display ON",
          "Clear", "Cursor Home", "Write Data", "Write Instruction", "Initialize Display", "2x16",
          "1x8", "4x20", "4x16"})
        rig.choose(caption);
    rig.main()->monitor()->field(MonitorGroup::dataDecimalField)->setText(QStringLiteral("5"));
    rig.choose("Set CGRAM Address");
    rig.choose("Set DDRAM Address");
    // Three rows and a return home on 4x16, with line breaks.
    rig.send(QStringLiteral("A line that wraps over the row\nand another\n\n") +
             QString(40, QLatin1Char('z')));
    rig.keys(QStringLiteral("qwertyuiopasdfghjklzxcvbnm"));
    rig.shift("right_shift_but", true, 3);
    rig.shift("left_shift_but", false, 2);
    for (int slot = 0; slot < 8; ++slot)
        rig.windows.custom->UploadSlot(slot);
    rig.send(QStringLiteral("after the upload"));
    rig.demo(CharacterDemos::Demo::Ship, 2);
    rig.demo(CharacterDemos::Demo::RoundFigure, 2);
    // Clear also undoes the display shift and sends the cursor home, so the last text has to start
    // row 1 whatever the demonstrations left.
    rig.choose("Clear");
    rig.send(QStringLiteral("done"));

    QCOMPARE(rig.controller().lostCount(), std::uint64_t(0));
    QCOMPARE(rig.rows().constFirst(), padded(QStringLiteral("done"), 16));
}

QTEST_MAIN(TestModuleFollows)
#include "tst_modulefollows.moc"
