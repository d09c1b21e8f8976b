#include "ControllerScript.h"
#include "hd44780/CharacterRom.h"
#include "panel/LcdCharacters.h"
#include "panel/PanelText.h"
#include "sim/Hd44780.h"

#include <QTest>
#include <QTextBoundaryFinder>

using PanelGeometry::DisplayType;
using Variant = CharacterRom::Variant;

Q_DECLARE_METATYPE(DisplayType)
Q_DECLARE_METATYPE(Variant)

namespace {

// Set up as the program's initialisation leaves it: 8-bit, two lines,
// display on, increment.
const QString Init = QStringLiteral("I38 I0C I01 I06 ");

int graphemes(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

class TestPanelText : public QObject {
    Q_OBJECT

private slots:
    void characterText_data();
    void characterText();
    void everyCodeIsOneCharacter_data();
    void everyCodeIsOneCharacter();
    void visibleRows_data();
    void visibleRows();
    void followsTheRom();
    void descriptionIsOneLinePerRow();
};

void TestPanelText::characterText_data()
{
    QTest::addColumn<Variant>("rom");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("A00 letter") << Variant::A00 << 0x41 << "A";
    QTest::newRow("A00 yen at backslash") << Variant::A00 << 0x5C << QStringLiteral("\u00A5");
    QTest::newRow("A00 right arrow at tilde") << Variant::A00 << 0x7E << QStringLiteral("\u2192");
    QTest::newRow("A00 left arrow") << Variant::A00 << 0x7F << QStringLiteral("\u2190");
    QTest::newRow("A00 katakana a") << Variant::A00 << 0xB1 << QStringLiteral("\uFF71");
    QTest::newRow("A00 katakana n") << Variant::A00 << 0xDD << QStringLiteral("\uFF9D");
    QTest::newRow("A00 semi-voiced mark") << Variant::A00 << 0xDF << QStringLiteral("\uFF9F");
    QTest::newRow("A00 alpha") << Variant::A00 << 0xE0 << QStringLiteral("\u03B1");
    QTest::newRow("A00 x bar") << Variant::A00 << 0xF8 << QStringLiteral("x\u0304");
    QTest::newRow("A00 full block") << Variant::A00 << 0xFF << QStringLiteral("\u2588");
    QTest::newRow("A00 unassigned") << Variant::A00 << 0x90 << " ";
    QTest::newRow("CGRAM slot 0") << Variant::A00 << 0x00 << QStringLiteral("\u25A1");
    QTest::newRow("CGRAM slot 0 again at 8") << Variant::A00 << 0x08 << QStringLiteral("\u25A1");
    QTest::newRow("CGRAM with the European ROM")
        << Variant::A02 << 0x0F << QStringLiteral("\u25A1");
    QTest::newRow("A02 backslash") << Variant::A02 << 0x5C << "\\";
    QTest::newRow("A02 tilde") << Variant::A02 << 0x7E << "~";
    QTest::newRow("A02 house") << Variant::A02 << 0x7F << QStringLiteral("\u2302");
    QTest::newRow("A02 up arrow") << Variant::A02 << 0x18 << QStringLiteral("\u2191");
    QTest::newRow("A02 Cyrillic Be") << Variant::A02 << 0x80 << QStringLiteral("\u0411");
    QTest::newRow("A02 florin") << Variant::A02 << 0xA8 << QStringLiteral("\u0192");
    QTest::newRow("A02 e acute") << Variant::A02 << 0xE9 << QStringLiteral("\u00E9");
}

void TestPanelText::characterText()
{
    QFETCH(Variant, rom);
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(LcdCharacters::text(rom, std::uint8_t(code)), expected);
}

void TestPanelText::everyCodeIsOneCharacter_data()
{
    QTest::addColumn<Variant>("rom");
    QTest::newRow("A00") << Variant::A00;
    QTest::newRow("A02") << Variant::A02;
}

// Rows keep their columns only with one character per cell, and a code
// reads as a space exactly when the ROM draws nothing for it.
void TestPanelText::everyCodeIsOneCharacter()
{
    QFETCH(Variant, rom);
    for (int code = 0x10; code <= 0xFF; ++code) {
        const QString text = LcdCharacters::text(rom, std::uint8_t(code));
        const bool blank = CharacterRom::glyph(rom, std::uint8_t(code)) == CharacterRom::Glyph{};
        const QByteArray where = QByteArray::number(code, 16);
        QVERIFY2(graphemes(text) == 1, where);
        QVERIFY2(text.at(0).isPrint(), where);
        QVERIFY2((text == QLatin1String(" ")) == blank, where);
    }
}

void TestPanelText::visibleRows_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<DisplayType>("type");
    QTest::addColumn<QStringList>("expected");

    const DisplayType twoBy16{2, 16};
    const QString blank16(16, QLatin1Char(' '));
    QTest::newRow("text on row 1")
        << Init + "D48 D65 D6C D6C D6F" << twoBy16 << QStringList{"Hello           ", blank16};
    QTest::newRow("second line at 0x40")
        << Init + "IC0 D42" << twoBy16 << QStringList{blank16, "B               "};
    QTest::newRow("display off shows blanks")
        << Init + "D48 D69 I08" << twoBy16 << QStringList{blank16, blank16};
    QTest::newRow("shifted left by one")
        << Init + "D41 D42 D43 I18" << twoBy16 << QStringList{"BC              ", blank16};
    QTest::newRow("shifted right: line end comes round")
        << Init + "I80 D41 IA7 D5A I1C" << twoBy16 << QStringList{"ZA              ", blank16};
    QTest::newRow("one-line mode: second row dark")
        << "I30 I0C I01 I06 D41 IC0 D42" << twoBy16 << QStringList{"A               ", blank16};
    QTest::newRow("CGRAM characters as squares")
        << Init + "D00 D08 D41" << twoBy16
        << QStringList{QStringLiteral("\u25A1\u25A1A             "), blank16};
    QTest::newRow("4x20 third row starts at 0x14")
        << Init + "I94 D43 ID4 D44" << DisplayType{4, 20}
        << QStringList{QString(20, ' '), QString(20, ' '), "C" + QString(19, ' '),
                       "D" + QString(19, ' ')};
    QTest::newRow("4x16 third row starts at 0x10")
        << Init + "I90 D43" << DisplayType{4, 16}
        << QStringList{blank16, blank16, "C" + QString(15, ' '), blank16};
    QTest::newRow("1x8 shows the first eight") << Init + "D31 D32 D33 D34 D35 D36 D37 D38 D39"
                                               << DisplayType{1, 8} << QStringList{"12345678"};
}

void TestPanelText::visibleRows()
{
    QFETCH(QString, script);
    QFETCH(DisplayType, type);
    QFETCH(QStringList, expected);
    Hd44780 controller;
    runScript(controller, script);
    QCOMPARE(PanelText::visibleRows(controller, type), expected);
}

void TestPanelText::followsTheRom()
{
    Hd44780 controller;
    runScript(controller, Init + "D5C D7E");
    QCOMPARE(PanelText::visibleRows(controller, {1, 8}).first(),
             QStringLiteral("\u00A5\u2192      "));
    controller.setRom(Variant::A02);
    QCOMPARE(PanelText::visibleRows(controller, {1, 8}).first(), QStringLiteral("\\~      "));
}

void TestPanelText::descriptionIsOneLinePerRow()
{
    Hd44780 controller;
    runScript(controller, Init + "D48 D69 IC0 D4F D4B");
    QCOMPARE(PanelText::description(controller, {2, 10}), QStringLiteral("Hi        \nOK        "));
}

QTEST_GUILESS_MAIN(TestPanelText)
#include "tst_paneltext.moc"
