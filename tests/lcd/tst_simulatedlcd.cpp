#include "DisplayTypeCaption.h"
#include "SimulatedModuleRig.h"
#include "lcd/TextSender.h"
#include "panel/PanelImage.h"
#include "panel/PanelText.h"
#include "ui/lcdview/LcdPanel.h"
#include "ui/lcdview/PanelLayout.h"
#include "ui/lcdview/VirtualLcdWindow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The LCD module on the simulated port at 0x378, driven by the real bus
// cycles, started on displayType.
struct SimulatedLcd : SimulatedModuleRig {
    explicit SimulatedLcd(const QString &caption, float delayMs = 10)
    {
        link.SetPortBase(0x378);
        link.setDelayMs(delayMs);
        link.display().selectType(displayType(caption));
        link.InitializeDisplay(InitVariant::StartUp);
    }

    PanelGeometry::DisplayType type() const { return link.display().type(); }
    QStringList rows() const { return PanelText::visibleRows(board.controller(), type()); }

    LcdBoard &board = io.board();
    TextSender sender{link};
};

// Dots of the letter H, top row first.
const QStringList LetterH{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};

} // namespace

class TestSimulatedLcd : public QObject {
    Q_OBJECT

private slots:
    void helloLandsOnRowOne();
    void seventyCharactersInRowOrder_data();
    void seventyCharactersInRowOrder();
    void noDelayLosesBytes();
    void missingCharactersDrawnIntoCgram();
    void windowShowsTheText();
    void glyphDotsInTheRenderedWindow();
};

void TestSimulatedLcd::helloLandsOnRowOne()
{
    SimulatedLcd lcd(QStringLiteral("4x16"));
    lcd.sender.send(LcdText::fromBytes("Hello"));
    const QString blank(16, QLatin1Char(' '));
    QCOMPARE(lcd.rows(), (QStringList{"Hello           ", blank, blank, blank}));
    QCOMPARE(lcd.board.controller().lostCount(), std::uint64_t(0));
    QVERIFY(lcd.board.controller().displayOn());
    QVERIFY(lcd.board.controller().twoLines());
}

void TestSimulatedLcd::missingCharactersDrawnIntoCgram()
{
    SimulatedLcd lcd(QStringLiteral("2x16"), 1);
    // A custom character in slot 0 first: the text must leave it alone.
    const CharacterRom::Glyph bell{4, 14, 14, 14, 31, 0, 4, 0};
    lcd.link.cycles(PauseAfterByte).instruction(Instruction::setCgramAddress(0));
    for (const std::uint8_t row : bell)
        lcd.link.cycles(PauseAfterByte).data(row);

    const RomText text = lcd.sender.prepare(QStringLiteral("Grüße 25°C ½ € ÄÖÜ"), true);
    QVERIFY(text.missing.isEmpty());
    lcd.sender.send(text);

    using CharacterRom::Variant::A00, CharacterRom::Variant::A02;
    const PanelImage image = PanelImage::of(lcd.board.controller(), lcd.type(), false);
    // u umlaut from the ROM, one half and A umlaut drawn from A02's glyphs.
    QCOMPARE(image.cell(0, 2), CharacterRom::glyph(A00, 0xF5));
    QCOMPARE(image.cell(0, 11), CharacterRom::glyph(A02, 0xBD));
    QCOMPARE(image.cell(0, 15), CharacterRom::glyph(A02, 0xC4));
    QCOMPARE(image.cell(1, 0), CharacterRom::glyph(A02, 0xD6));
    QCOMPARE(lcd.board.controller().glyph(0), bell);
    QVERIFY(lcd.link.cgramSlots().at(0).custom);
    QCOMPARE(lcd.link.cgramSlots().at(1).character, U'½');
    QCOMPARE(lcd.board.controller().lostCount(), std::uint64_t(0));

    // The same text again draws nothing new: only the characters go out.
    QSignalSpy slotChanges(&lcd.link, &LcdLink::cgramSlotsChanged);
    lcd.sender.send(lcd.sender.prepare(QStringLiteral("Grüße 25°C ½ € ÄÖÜ"), true));
    QCOMPARE(slotChanges.count(), 0);
}

void TestSimulatedLcd::seventyCharactersInRowOrder_data()
{
    QTest::addColumn<QString>("displayType");
    QTest::addColumn<QStringList>("expected");

    // On 4x16 the 65th character wraps to the start of row 1.
    QTest::newRow("4x16") << "4x16"
                          << QStringList{"*/=<>?GHIJKLMNOP", "QRSTUVWXYZabcdef", "ghijklmnopqrstuv",
                                         "wxyz0123456789+-"};
    QTest::newRow("4x20") << "4x20"
                          << QStringList{"ABCDEFGHIJKLMNOPQRST", "UVWXYZabcdefghijklmn",
                                         "opqrstuvwxyz01234567", "89+-*/=<>?          "};
}

void TestSimulatedLcd::seventyCharactersInRowOrder()
{
    QFETCH(QString, displayType);
    QFETCH(QStringList, expected);
    SimulatedLcd lcd(displayType);
    const QByteArray text =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-*/=<>?";
    QCOMPARE(text.size(), 70);
    lcd.sender.send(LcdText::fromBytes(text));
    QCOMPARE(lcd.rows(), expected);
    QCOMPARE(lcd.board.controller().lostCount(), std::uint64_t(0));
}

// With no delay and a port as fast as the clock can tell, every byte after
// the first arrives while the controller is still busy with the one before.
void TestSimulatedLcd::noDelayLosesBytes()
{
    SimulatedLcd lcd(QStringLiteral("4x16"), 0);
    const Hd44780 &controller = lcd.board.controller();
    QCOMPARE(lcd.nowUs, std::uint64_t(0));
    QCOMPARE(controller.lostCount(), std::uint64_t(7));
    QVERIFY(!controller.displayOn());

    VirtualLcdWindow window(lcd.board.controller(), lcd.link.display().type());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lostHint"))->text(),
             QStringLiteral("7 bytes arrived while the controller was busy: raise the delay"));
}

// A line break moves one row down: the second line of text shows on the
// second row.
void TestSimulatedLcd::windowShowsTheText()
{
    SimulatedLcd lcd(QStringLiteral("4x16"));
    VirtualLcdWindow window(lcd.board.controller(), lcd.link.display().type());
    const QString blank(16, QLatin1Char(' '));
    QCOMPARE(window.panel()->accessibleDescription(), QStringList(4, blank).join('\n'));
    lcd.sender.send(LcdText::fromBytes("Hello\r\nworld"));
    window.refresh();
    QCOMPARE(window.panel()->accessibleDescription(),
             (QStringList{"Hello           ", "world           ", blank, blank}.join('\n')));
}

void TestSimulatedLcd::glyphDotsInTheRenderedWindow()
{
    SimulatedLcd lcd(QStringLiteral("4x16"));
    lcd.sender.send(LcdText::fromBytes("Hello"));
    VirtualLcdWindow window(lcd.board.controller(), lcd.link.display().type());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LcdPanel *panel = window.panel();
    const QImage image = panel->grab().toImage();
    const PanelLayout layout = PanelLayout::fit(panel->size(), 4, 16);
    QVERIFY(layout.dot() >= 2);
    const ModulePalette palette = ModulePalette::of(ModuleColour::YellowGreen);
    for (int dotRow = 0; dotRow < 8; ++dotRow) {
        QString seen;
        for (int dotColumn = 0; dotColumn < 5; ++dotColumn) {
            const QColor colour =
                image.pixelColor(layout.dotRect(0, 0, dotRow, dotColumn).center());
            QVERIFY(colour == palette.litDot || colour == palette.unlitDot);
            seen += colour == palette.litDot ? QLatin1Char('#') : QLatin1Char('.');
        }
        QCOMPARE(seen, LetterH[dotRow]);
    }
}

QTEST_MAIN(TestSimulatedLcd)
#include "tst_simulatedlcd.moc"
