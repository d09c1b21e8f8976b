#include "DisplayTypeCaption.h"
#include "SimulatedModuleRig.h"
#include "hd44780/Instruction.h"
#include "panel/PanelImage.h"
#include "panel/PanelText.h"
#include "server/FrameWriter.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Bitmap = std::array<std::uint8_t, 8>;

// The module on the simulated port, initialised, with the frame writer on its
// link. A step delay of 1 ms keeps every byte clear of the controller's busy
// time, and the controller tells each byte it latched.
struct ServedModule : SimulatedModuleRig {
    explicit ServedModule(const QString &caption)
    {
        link.SetPortBase(0x378);
        link.setDelayMs(1);
        link.display().selectType(displayType(caption));
        link.InitializeDisplay(InitVariant::StartUp);
        controller().setLatchObserver([this](const Hd44780::Latch &latch) {
            m_latches << QStringLiteral("%1%2%3")
                             .arg(QChar(latch.isData ? u'D' : u'I'))
                             .arg(latch.value, 2, 16, QLatin1Char('0'))
                             .arg(latch.executed ? "" : "!")
                             .toUpper();
        });
    }

    Hd44780 &controller() { return io.board().controller(); }
    PanelGeometry::DisplayType type() const { return link.display().type(); }
    QStringList rows() { return PanelText::visibleRows(controller(), type()); }
    PanelImage picture() { return PanelImage::of(controller(), type(), false); }
    // What the module latched since the last look: "I80 D41".
    QString takeLatches() { return std::exchange(m_latches, {}).join(QLatin1Char(' ')); }

    FrameWriter writer{link};

private:
    QStringList m_latches;
};

// A frame of the given type holding the rows' text; the cursor as "under 1 3"
// or "block 0 0" (row and column), none when empty.
Frame frameOf(PanelGeometry::DisplayType type, const QStringList &rows, const QString &cursor = {})
{
    Frame frame(type.rows, type.columns);
    for (int row = 0; row < std::min(type.rows, int(rows.size())); ++row) {
        const QString &text = rows[row];
        for (int column = 0; column < std::min(type.columns, int(text.size())); ++column)
            frame.at(row, column).character = text[column].unicode();
    }
    if (!cursor.isEmpty()) {
        const QStringList parts = cursor.split(QLatin1Char(' '));
        frame.cursor =
            parts[0] == QLatin1String("under") ? Frame::Cursor::Underline : Frame::Cursor::Block;
        frame.cursorRow = parts[1].toInt();
        frame.cursorColumn = parts[2].toInt();
    }
    return frame;
}

void putGlyph(Frame &frame, int row, int column, const Bitmap &dots, char32_t standIn = U'#')
{
    FrameCell &cell = frame.at(row, column);
    cell.glyph = dots;
    cell.hasGlyph = true;
    cell.character = standIn;
}

// A bar's cell with its left n columns lit.
Bitmap bar(int n)
{
    Bitmap dots;
    dots.fill(std::uint8_t((0x1F << (5 - n)) & 0x1F));
    return dots;
}

// Glyphs that differ from each other only in their top row.
Bitmap numbered(int k)
{
    return {std::uint8_t(k + 1), 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00, 0x00};
}

const Bitmap Heart{0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00};

// The eight CGRAM rows of an upload as latches.
QString rowsOf(const Bitmap &dots)
{
    QStringList latches;
    for (const std::uint8_t row : dots)
        latches << QStringLiteral("D%1").arg(row, 2, 16, QLatin1Char('0')).toUpper();
    return latches.join(QLatin1Char(' '));
}

// The dots each cell of the frame should show on a module of its size.
std::vector<CharacterRom::Glyph> pictureOf(const Frame &frame, CharacterRom::Variant rom)
{
    std::vector<CharacterRom::Glyph> cells;
    for (const FrameCell &cell : frame.cells)
        cells.push_back(cell.hasGlyph ? cell.glyph
                                      : CharacterRom::glyph(rom, std::uint8_t(cell.character)));
    return cells;
}

} // namespace

class TestFrameWriter : public QObject {
    Q_OBJECT

private slots:
    void updates_data();
    void updates();
    void everyDisplayTypesAddresses_data();
    void everyDisplayTypesAddresses();
    void glyphsUploadedOnceAndKept();
    void slotRewrittenWhileACellShowsIt();
    void forgetAfterSomeoneElseWrote();
    void servedAsAnActivityOfItsOwn();
    void backlightOnlyWhenItChanges();
    void charactersAsRomCodes_data();
    void charactersAsRomCodes();
    void displayTypeChangedStartsOver();
    void noByteLostAtDelayZero();
};

void TestFrameWriter::updates_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("before"); // no first show when empty
    QTest::addColumn<QString>("cursorBefore");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("cursorAfter");
    QTest::addColumn<QString>("latches");
    QTest::addColumn<int>("changedCells");

    QTest::newRow("first show: clear, then only the cells that are not blank")
        << "2x16" << QStringList{} << "" << QStringList{"Hi", "  ok"} << ""
        << "I01 D48 D69 IC2 D6F D6B" << 4;
    QTest::newRow("one cell changed: its address and its code")
        << "2x16" << QStringList{"Load 0.51"} << "" << QStringList{"Load 0.52"} << ""
        << "I88 D32" << 1;
    QTest::newRow("two runs in a row")
        << "2x16" << QStringList{"Load 0.51 12:00"} << "" << QStringList{"Load 0.62 12:01"} << ""
        << "I87 D36 D32 I8E D31" << 3;
    QTest::newRow("nothing changed: nothing written")
        << "4x20" << QStringList{"Up 3 days", "", "", "Load 0.52"} << "under 3 0"
        << QStringList{"Up 3 days", "", "", "Load 0.52"} << "under 3 0"
        << "" << 0;
    QTest::newRow("4x20: the end of row 1 runs on into row 3")
        << "4x20" << QStringList{"x"} << "" << QStringList{"x                  A", "", "B"} << ""
        << "I93 D41 D42" << 2;
    QTest::newRow("the cursor appears underlined")
        << "2x16" << QStringList{"Hi"} << "" << QStringList{"Hi"} << "under 1 3"
        << "I0E IC3" << 0;
    QTest::newRow("the block cursor moves: only its address")
        << "2x16" << QStringList{"Hi"} << "block 0 0" << QStringList{"Hi"} << "block 1 2"
        << "IC2" << 0;
    QTest::newRow("a cell changes: the shown cursor gets its address back")
        << "2x16" << QStringList{"Load 0.51"} << "under 0 0" << QStringList{"Load 0.52"}
        << "under 0 0"
        << "I88 D32 I80" << 1;
    QTest::newRow("the cursor goes away before the cells are written")
        << "2x16" << QStringList{"Hi"} << "under 1 3" << QStringList{"Ho"} << ""
        << "I0C I81 D6F" << 1;
    QTest::newRow("a cursor off the module is not shown")
        << "2x16" << QStringList{"Hi"} << "" << QStringList{"Hi"} << "under 2 0"
        << "" << 0;
}

void TestFrameWriter::updates()
{
    QFETCH(QString, type);
    QFETCH(QStringList, before);
    QFETCH(QString, cursorBefore);
    QFETCH(QStringList, after);
    QFETCH(QString, cursorAfter);
    QFETCH(QString, latches);
    QFETCH(int, changedCells);

    ServedModule module(type);
    if (!before.isEmpty())
        module.writer.show(frameOf(module.type(), before, cursorBefore));
    module.takeLatches();

    const Frame frame = frameOf(module.type(), after, cursorAfter);
    const FrameWriter::Written written = module.writer.show(frame);
    const QString seen = module.takeLatches();
    QCOMPARE(seen, latches);
    QCOMPARE(written.bytes, seen.isEmpty() ? 0 : int(seen.count(QLatin1Char(' ')) + 1));
    QCOMPARE(written.changedCells, changedCells);

    QStringList rows;
    for (int row = 0; row < module.type().rows; ++row)
        rows << after.value(row).leftJustified(module.type().columns);
    QCOMPARE(module.rows(), rows);
    const bool cursorShown = !cursorAfter.isEmpty() && frame.cursorRow < module.type().rows;
    QCOMPARE(PanelImage::cursorCell(module.controller(), module.type()),
             cursorShown ? frame.cursorRow * module.type().columns + frame.cursorColumn : -1);
    QCOMPARE(module.controller().blinkOn(), cursorAfter.startsWith(QLatin1String("block")));
    QCOMPARE(module.controller().lostCount(), std::uint64_t(0));
}

void TestFrameWriter::everyDisplayTypesAddresses_data()
{
    QTest::addColumn<QString>("type");
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes) {
        const QByteArray caption = QByteArray::fromStdString(PanelGeometry::caption(type));
        QTest::newRow(caption.constData()) << QString::fromLatin1(caption);
    }
}

// Each cell lands where the module shows it, and a change of each row's
// last cell costs an address and a code per row.
void TestFrameWriter::everyDisplayTypesAddresses()
{
    QFETCH(QString, type);
    ServedModule module(type);
    const int rows = module.type().rows;
    const int columns = module.type().columns;
    const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QStringList text;
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (int column = 0; column < columns; ++column)
            line += alphabet[(row * 11 + column) % alphabet.size()];
        text << line;
    }
    module.writer.show(frameOf(module.type(), text));
    QCOMPARE(module.rows(), text);

    for (QString &line : text)
        line.back() = u'#';
    QCOMPARE(module.writer.show(frameOf(module.type(), text)).bytes, 2 * rows);
    QCOMPARE(module.rows(), text);
    QCOMPARE(module.controller().lostCount(), std::uint64_t(0));
}

// A bar and a heart: each bitmap uploaded once, in slots next to each other
// under one address; a bar that grows takes a slot of its own, so that its
// shorter step is still there when it shrinks back.
void TestFrameWriter::glyphsUploadedOnceAndKept()
{
    ServedModule module(QStringLiteral("2x16"));
    Frame frame = frameOf(module.type(), {"", "Load"});
    for (int column = 0; column < 3; ++column)
        putGlyph(frame, 0, column, bar(5));
    putGlyph(frame, 0, 3, bar(2), U' ');
    putGlyph(frame, 0, 15, Heart, U'*');
    module.takeLatches();

    FrameWriter::Written written = module.writer.show(frame);
    QCOMPARE(module.takeLatches(), QStringLiteral("I01 I40 ") + rowsOf(bar(5)) + ' ' +
                                       rowsOf(bar(2)) + ' ' + rowsOf(Heart) +
                                       " I80 D00 D00 D00 D01 I8F D02 IC0 D4C D6F D61 D64");
    QCOMPARE(written.changedCells, 9);
    QCOMPARE(module.picture().cells, pictureOf(frame, CharacterRom::Variant::A00));

    putGlyph(frame, 0, 3, bar(3), U' ');
    written = module.writer.show(frame);
    QCOMPARE(module.takeLatches(), QStringLiteral("I58 ") + rowsOf(bar(3)) + " I83 D03");
    QCOMPARE(written.changedCells, 1);
    QCOMPARE(module.picture().cells, pictureOf(frame, CharacterRom::Variant::A00));

    putGlyph(frame, 0, 3, bar(2), U' ');
    written = module.writer.show(frame);
    QCOMPARE(module.takeLatches(), QStringLiteral("I83 D01"));
    QCOMPARE(written.bytes, 2);
    QCOMPARE(module.picture().cells, pictureOf(frame, CharacterRom::Variant::A00));
    QCOMPARE(module.controller().lostCount(), std::uint64_t(0));
}

// All eight slots in use, slot 0 shown by two cells. The next frame wants a
// new glyph in one of them and a ninth in the other: slot 0, which no cell of
// the new frame needs, takes the new glyph without its cell being written,
// and the other cell, which would show the new glyph too, gets its
// stand-in.
void TestFrameWriter::slotRewrittenWhileACellShowsIt()
{
    ServedModule module(QStringLiteral("2x16"));
    Frame frame(2, 16);
    for (int k = 0; k < 8; ++k)
        putGlyph(frame, 0, k, numbered(k));
    putGlyph(frame, 0, 8, numbered(0));
    module.writer.show(frame);
    for (int slot = 0; slot < 8; ++slot)
        QCOMPARE(module.controller().glyph(std::uint8_t(slot)), numbered(slot));
    module.takeLatches();

    putGlyph(frame, 0, 0, numbered(8));
    putGlyph(frame, 0, 8, numbered(9), U'+');
    const FrameWriter::Written written = module.writer.show(frame);
    QCOMPARE(module.takeLatches(), QStringLiteral("I40 ") + rowsOf(numbered(8)) + " I88 D2B");
    QCOMPARE(written.bytes, 11);
    QCOMPARE(written.changedCells, 2);

    Frame expected = frame;
    expected.at(0, 8).hasGlyph = false;
    QCOMPARE(module.picture().cells, pictureOf(expected, CharacterRom::Variant::A00));
    QCOMPARE(module.controller().lostCount(), std::uint64_t(0));
}

// A text, a custom character over the writer's glyph, a display shift, the
// display off and an entry mode that shifts: after forget() the next show
// puts the whole frame back and the module in the writer's modes.
void TestFrameWriter::forgetAfterSomeoneElseWrote()
{
    ServedModule module(QStringLiteral("2x16"));
    Frame frame = frameOf(module.type(), {"Temp 21C", "Fan ok"});
    putGlyph(frame, 0, 15, Heart);
    module.writer.show(frame);

    LcdLink &link = module.link;
    link.WriteInstruction(Instruction::setCgramAddress(0));
    for (int row = 0; row < 8; ++row)
        link.cycles().data(0x1F);
    link.WriteInstruction(Instruction::setDdramAddress(0x02));
    for (const char c : {'X', 'Y', 'Z'})
        link.cycles().data(std::uint8_t(c));
    link.WriteInstruction(Instruction::shift(true, false));
    link.WriteInstruction(Instruction::entryModeSet(true, true));
    link.WriteInstruction(Instruction::displayControl(false, false, false));
    module.takeLatches();

    module.writer.forget();
    module.writer.show(frame);
    QVERIFY(module.takeLatches().startsWith(QLatin1String("I01 I06 I40 ")));
    const Hd44780 &controller = module.controller();
    QCOMPARE(module.picture().cells, pictureOf(frame, CharacterRom::Variant::A00));
    QCOMPARE(controller.displayShift(), 0);
    QVERIFY(!controller.entryShift());
    QVERIFY(controller.displayOn());
    QCOMPARE(controller.lostCount(), std::uint64_t(0));
}

// Nothing while the link runs another activity; a frame that writes is an
// activity of its own.
void TestFrameWriter::servedAsAnActivityOfItsOwn()
{
    ServedModule module(QStringLiteral("2x16"));
    const Frame frame = frameOf(module.type(), {"Hello"});
    module.takeLatches();
    QSignalSpy started(&module.link, &LcdLink::activityStarted);
    {
        const LcdLink::Activity sending(module.link, LinkActivity::Sending);
        const FrameWriter::Written written = module.writer.show(frame);
        QCOMPARE(written.bytes, 0);
        QCOMPARE(written.changedCells, 0);
        QCOMPARE(module.takeLatches(), QString());
    }
    // The frame comes whole once the link is free.
    QCOMPARE(module.writer.show(frame).changedCells, 5);
    QCOMPARE(module.rows().first(), QStringLiteral("Hello           "));
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.last().first().value<LinkActivity>(), LinkActivity::Serving);
    // An unchanged frame is no activity: the windows hear nothing of it.
    module.writer.show(frame);
    QCOMPARE(started.count(), 2);
}

void TestFrameWriter::backlightOnlyWhenItChanges()
{
    ServedModule module(QStringLiteral("2x16"));
    Frame frame = frameOf(module.type(), {"Hi"});
    module.writer.show(frame);
    QSignalSpy backlight(&module.link, &LcdLink::backlightChanged);

    frame.backlight = false;
    QCOMPARE(module.writer.show(frame).bytes, 0);
    QCOMPARE(backlight.count(), 1);
    QVERIFY(!module.link.backlight());
    module.writer.show(frame);
    QCOMPARE(backlight.count(), 1);
}

void TestFrameWriter::charactersAsRomCodes_data()
{
    QTest::addColumn<CharacterRom::Variant>("rom");
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("code");

    using CharacterRom::Variant::A00, CharacterRom::Variant::A02;
    QTest::newRow("A00: degree sign from the ROM") << A00 << uint(U'°') << 0xDF;
    QTest::newRow("A00: é as its plain letter") << A00 << uint(U'é') << int('e');
    QTest::newRow("A02: é from the ROM") << A02 << uint(U'é') << 0xE9;
    QTest::newRow("A00: ガ as the first of its two codes") << A00 << uint(U'ガ') << 0xB6;
    QTest::newRow("A00: € lacks, a question mark") << A00 << uint(U'€') << int('?');
    QTest::newRow("a control character never shows a CGRAM slot") << A00 << 0x01u << int('?');
}

void TestFrameWriter::charactersAsRomCodes()
{
    QFETCH(CharacterRom::Variant, rom);
    QFETCH(uint, character);
    QFETCH(int, code);

    ServedModule module(QStringLiteral("1x8"));
    module.link.selectRom(rom);
    Frame frame(1, 8);
    frame.at(0, 0).character = char32_t(character);
    module.writer.show(frame);
    QCOMPARE(int(module.controller().ddramAt(0)), code);
}

// The user chose another module: the next frame starts over on it, a frame
// still of the old size shown in its corner meanwhile.
void TestFrameWriter::displayTypeChangedStartsOver()
{
    ServedModule module(QStringLiteral("2x16"));
    const Frame small = frameOf(module.type(), {"Hello", "world"});
    module.writer.show(small);

    module.link.selectDisplayType(displayType(QStringLiteral("4x20")));
    module.takeLatches();
    module.writer.show(small);
    QVERIFY(module.takeLatches().startsWith(QLatin1String("I01 ")));
    const QString blank(20, u' ');
    QCOMPARE(module.rows(),
             (QStringList{"Hello" + QString(15, u' '), "world" + QString(15, u' '), blank, blank}));

    const QStringList text{"one", "two", "three", "four"};
    module.writer.show(frameOf(module.type(), text));
    QStringList rows;
    for (const QString &line : text)
        rows << line.leftJustified(20);
    QCOMPARE(module.rows(), rows);
}

void TestFrameWriter::noByteLostAtDelayZero()
{
    // A text at delay 0 shows what the module misses; a client's screen
    // waits out the busy times instead, the Clear's 1.52 ms first of all.
    ServedModule module(QStringLiteral("2x16"));
    module.link.setDelayMs(0);
    module.writer.show(frameOf(module.type(), {"Load 0.51", "Mem 42%"}));
    QCOMPARE(module.rows(), QStringList({"Load 0.51       ", "Mem 42%         "}));
    QVERIFY(!module.takeLatches().contains(u'!'));
    QCOMPARE(module.controller().lostCount(), std::uint64_t(0));
}

QTEST_GUILESS_MAIN(TestFrameWriter)
#include "tst_framewriter.moc"
