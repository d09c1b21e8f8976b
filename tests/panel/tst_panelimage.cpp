#include "ControllerScript.h"
#include "panel/CursorBlink.h"
#include "panel/PanelImage.h"
#include "sim/Hd44780.h"

#include <QTest>

using PanelGeometry::DisplayType;

namespace {

const QString Init = QStringLiteral("I38 I0C I01 I06 ");
const DisplayType TwoBy16{2, 16};
const CharacterRom::Glyph Blank{};
const CharacterRom::Glyph Block{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F};
const CharacterRom::Glyph LetterA{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00};

CharacterRom::Glyph withUnderline(CharacterRom::Glyph glyph)
{
    glyph[7] = 0x1F;
    return glyph;
}

} // namespace

class TestPanelImage : public QObject {
    Q_OBJECT

private slots:
    void cursorCell_data();
    void cursorCell();
    void controlBits_data();
    void controlBits();
    void displayOffShowsNothing();
    void blinkPhase_data();
    void blinkPhase();
};

void TestPanelImage::cursorCell_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("expected");

    QTest::newRow("after one character") << Init + "I0E D41" << 1;
    QTest::newRow("start of the second row") << Init + "I0E IC0" << 16;
    QTest::newRow("follows the display shift") << Init + "I0E I85 I18" << 4;
    QTest::newRow("blink alone shows it") << Init + "I0D D41 D42" << 2;
    QTest::newRow("cursor and blink off") << Init + "D41" << -1;
    QTest::newRow("display off") << Init + "I0A" << -1;
    QTest::newRow("counter in CGRAM") << Init + "I0E I48" << -1;
    QTest::newRow("address beyond the visible cells") << Init + "I0E I90" << -1;
}

void TestPanelImage::cursorCell()
{
    QFETCH(QString, script);
    QFETCH(int, expected);
    Hd44780 controller;
    runScript(controller, script);
    QCOMPARE(PanelImage::cursorCell(controller, TwoBy16), expected);
}

// Cell 0 holds an A and carries the cursor (the counter is set back to 0).
void TestPanelImage::controlBits_data()
{
    QTest::addColumn<QString>("displayControl");
    QTest::addColumn<bool>("blockPhase");
    QTest::addColumn<CharacterRom::Glyph>("expected");

    QTest::newRow("cursor off") << "I0C" << true << LetterA;
    QTest::newRow("cursor as the eighth row") << "I0E" << true << withUnderline(LetterA);
    QTest::newRow("blink, block phase") << "I0D" << true << Block;
    QTest::newRow("blink, character phase") << "I0D" << false << LetterA;
    QTest::newRow("cursor and blink, block phase") << "I0F" << true << Block;
    QTest::newRow("cursor and blink, character phase") << "I0F" << false << withUnderline(LetterA);
}

void TestPanelImage::controlBits()
{
    QFETCH(QString, displayControl);
    QFETCH(bool, blockPhase);
    QFETCH(CharacterRom::Glyph, expected);
    Hd44780 controller;
    runScript(controller, Init + "D41 D42 I80 " + displayControl);
    const PanelImage image = PanelImage::of(controller, TwoBy16, blockPhase);
    QCOMPARE(image.cell(0, 0), expected);
    QCOMPARE(image.cell(0, 1), CharacterRom::glyph(CharacterRom::Variant::A00, 'B'));
    QCOMPARE(image.cell(1, 0), Blank);
}

void TestPanelImage::displayOffShowsNothing()
{
    Hd44780 controller;
    runScript(controller, Init + "D41 I0F I0B");
    const PanelImage image = PanelImage::of(controller, TwoBy16, true);
    QCOMPARE(int(image.cells.size()), 32);
    for (const CharacterRom::Glyph &glyph : image.cells)
        QCOMPARE(glyph, Blank);
}

void TestPanelImage::blinkPhase_data()
{
    QTest::addColumn<int>("khz");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<bool>("block");

    QTest::newRow("250 kHz, start") << 250 << 0 << true;
    QTest::newRow("250 kHz, end of the block phase") << 250 << 409 << true;
    QTest::newRow("250 kHz, character phase") << 250 << 410 << false;
    QTest::newRow("250 kHz, end of the character phase") << 250 << 819 << false;
    QTest::newRow("250 kHz, block again") << 250 << 820 << true;
    QTest::newRow("270 kHz blinks faster") << 270 << 380 << false;
    QTest::newRow("270 kHz, still block at 379") << 270 << 379 << true;
    QTest::newRow("122 kHz blinks slower") << 122 << 839 << true;
    QTest::newRow("122 kHz, character phase") << 122 << 840 << false;
}

void TestPanelImage::blinkPhase()
{
    QFETCH(int, khz);
    QFETCH(int, elapsedMs);
    QFETCH(bool, block);
    QCOMPARE(CursorBlink::blockShown(elapsedMs, khz), block);
}

QTEST_GUILESS_MAIN(TestPanelImage)
#include "tst_panelimage.moc"
