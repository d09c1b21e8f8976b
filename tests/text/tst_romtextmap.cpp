#include "text/CgramGlyphs.h"
#include "text/RomTextMap.h"

#include <QTest>

using Variant = CharacterRom::Variant;
Q_DECLARE_METATYPE(Variant)

namespace {

QString fromCodePoints(const QList<char32_t> &points)
{
    QString text;
    for (const char32_t point : points)
        text += QString::fromUcs4(&point, 1);
    return text;
}

// 'c' for a character, 'b' for a byte of the text's own.
QString kinds(const LcdText &text)
{
    QString result;
    for (const LcdText::Unit &unit : text.units())
        result += unit.isCharacter ? u'c' : u'b';
    return result;
}

} // namespace

// From typed text to the codes of each ROM, derived from its glyph tables.
class TestRomTextMap : public QObject {
    Q_OBJECT

private slots:
    void everyGlyphMapsBack_data();
    void everyGlyphMapsBack();
    void encode_data();
    void encode();
    void marksWhereTheMissingStand();
    void drawsMissingIntoCgram_data();
    void drawsMissingIntoCgram();
    void message_data();
    void message();
};

void TestRomTextMap::everyGlyphMapsBack_data()
{
    QTest::addColumn<Variant>("rom");
    QTest::newRow("A00") << Variant::A00;
    QTest::newRow("A02") << Variant::A02;
}

void TestRomTextMap::everyGlyphMapsBack()
{
    QFETCH(Variant, rom);
    const RomTextMap &map = RomTextMap::of(rom);
    int named = 0;
    for (int code = 0x10; code <= 0xFF; ++code) {
        const std::u32string_view shows = CharacterRom::shows(rom, std::uint8_t(code));
        if (shows.size() != 1)
            continue;
        ++named;
        const auto back = map.code(shows.front());
        QVERIFY2(back, qPrintable(QString::number(code, 16)));
        // A00 has a second g, j, p, q and y with descenders: the plain one
        // is what a text gets, and it shows the same letter.
        QCOMPARE(CharacterRom::shows(rom, *back), shows);
        if (*back != code)
            QVERIFY2(*back < code, "the lowest code wins");
    }
    QVERIFY(named > 150);
}

void TestRomTextMap::encode_data()
{
    QTest::addColumn<Variant>("rom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("missing");

    const Variant a00 = Variant::A00;
    const Variant a02 = Variant::A02;
    QTest::newRow("A00 Gruesse: u umlaut and beta for sharp s") << a00 << QStringLiteral("Grüße")
                                                                << QByteArray("Gr\xF5\xE2"
                                                                              "e")
                                                                << "ccccc"
                                                                << "";
    QTest::newRow("A00 degree and micro signs") << a00 << QStringLiteral("25°C 3µs")
                                                << QByteArray("25\xDF"
                                                              "C 3\xE4s")
                                                << "cccccccc"
                                                << "";
    QTest::newRow("A00 yen, arrows, Greek")
        << a00 << QStringLiteral("¥→←πΣΩ√÷") << QByteArray("\x5C\x7E\x7F\xF7\xF6\xF4\xE8\xFD")
        << "cccccccc"
        << "";
    QTest::newRow("A00 half-width katakana")
        << a00 << QStringLiteral("ｱｲｳﾝ") << QByteArray("\xB1\xB2\xB3\xDD") << "cccc"
        << "";
    QTest::newRow("A00 full-width katakana as half-width")
        << a00 << QStringLiteral("アイウ。") << QByteArray("\xB1\xB2\xB3\xA1") << "cccc"
        << "";
    QTest::newRow("A00 voiced katakana: letter and voiced mark")
        << a00 << QStringLiteral("ガ") << QByteArray("\xB6\xDE") << "cc"
        << "";
    QTest::newRow("A00 x with a bar from x and a macron")
        << a00 << QStringLiteral("x\u0304") << QByteArray("\xF8") << "c"
        << "";
    QTest::newRow("A00 e acute decomposes to e")
        << a00 << QStringLiteral("é") << QByteArray("e") << "c" << QStringLiteral("é");
    QTest::newRow("A00 e and a combining acute")
        << a00 << QStringLiteral("e\u0301") << QByteArray("e") << "c" << QStringLiteral("é");
    QTest::newRow("A00 A ring decomposes to A")
        << a00 << QStringLiteral("Å") << QByteArray("A") << "c" << QStringLiteral("Å");
    QTest::newRow("A00 has no backslash or tilde")
        << a00 << QStringLiteral("\\~") << QByteArray("??") << "cc" << QStringLiteral("\\~");
    QTest::newRow("A00 one half: no part for the fraction slash")
        << a00 << QStringLiteral("½") << QByteArray("?") << "c" << QStringLiteral("½");
    QTest::newRow("A00 superscript two shown plain, and said")
        << a00 << QStringLiteral("m²") << QByteArray("m2") << "cc" << QStringLiteral("²");
    QTest::newRow("A02 Gruesse in Latin-1 codes") << a02 << QStringLiteral("Grüße")
                                                  << QByteArray("Gr\xFC\xDF"
                                                                "e")
                                                  << "ccccc"
                                                  << "";
    QTest::newRow("A02 Cyrillic and Greek capitals")
        << a02 << QStringLiteral("БДЖΓΣΩ") << QByteArray("\x80\x81\x82\x92\x94\x9A") << "cccccc"
        << "";
    QTest::newRow("A02 ohm sign as capital omega")
        << a02 << QStringLiteral("\u2126") << QByteArray("\x9A") << "c"
        << "";
    QTest::newRow("A02 e and a combining acute as one letter")
        << a02 << QStringLiteral("e\u0301") << QByteArray("\xE9") << "c"
        << "";
    QTest::newRow("A02 symbols below 0x20 are characters")
        << a02 << QStringLiteral("↑↓≤") << QByteArray("\x18\x19\x1C") << "ccc"
        << "";
    QTest::newRow("A02 euro sign")
        << a02 << QStringLiteral("5€") << QByteArray("5?") << "cc" << QStringLiteral("€");
    QTest::newRow("A02 has no katakana")
        << a02 << QStringLiteral("ｱ") << QByteArray("?") << "c" << QStringLiteral("ｱ");
    QTest::newRow("line breaks: CR LF, CR, LF and separators, one CR LF each")
        << a00 << QStringLiteral("A\nB\r\nC\rD\u2028E\u2029F")
        << QByteArray("A\r\nB\r\nC\r\nD\r\nE\r\nF") << "cbbcbbcbbcbbcbbc"
        << "";
    QTest::newRow("NUL and tab stay bytes for the pass")
        << a00 << QString(u'A') + QChar(0) + QStringLiteral("B\tC") << QByteArray("A\0B\tC", 5)
        << "cbcbc"
        << "";
    QTest::newRow("beyond the 16-bit range: one ?")
        << a00 << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << "ccc"
        << QStringLiteral("\U0001F600");
    QTest::newRow("a variation selector goes with its ?")
        << a00 << QStringLiteral("\u2764\uFE0F!") << QByteArray("?!") << "cc"
        << QStringLiteral("\u2764");
    QTest::newRow("a lone surrogate is one ?")
        << a00 << QString(QChar(0xD800)) + u'a' << QByteArray("?a") << "cc"
        << QStringLiteral("\uFFFD");
    QTest::newRow("a combining mark with nothing before it")
        << a00 << QStringLiteral("\u0301a") << QByteArray("?a") << "cc" << QStringLiteral("\u0301");
    QTest::newRow("right-to-left text keeps its order, each letter a ?")
        << a00 << QStringLiteral("שלום") << QByteArray("????") << "cccc" << QStringLiteral("שלום");
}

void TestRomTextMap::encode()
{
    QFETCH(Variant, rom);
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    QFETCH(QString, kinds);
    QFETCH(QString, missing);

    const RomText encoded = RomTextMap::of(rom).encode(text);
    QCOMPARE(encoded.lcdText.values(), codes);
    QCOMPARE(::kinds(encoded.lcdText), kinds);
    QCOMPARE(fromCodePoints(encoded.missing), missing);
    QVERIFY(encoded.drawn.isEmpty());
}

void TestRomTextMap::marksWhereTheMissingStand()
{
    const RomText encoded =
        RomTextMap::of(Variant::A00).encode(QStringLiteral("aé€e\u0301\U0001F600ü"));
    const QList<TextSpan> expected = {{1, 1}, {2, 1}, {3, 2}, {5, 2}};
    QCOMPARE(encoded.marked, expected);
    QCOMPARE(fromCodePoints(encoded.missing), QStringLiteral("é€\U0001F600"));
}

void TestRomTextMap::drawsMissingIntoCgram_data()
{
    QTest::addColumn<QList<int>>("custom"); // slots holding a custom character
    QTest::addColumn<int>("heldSlot");      // a slot holding € from an earlier text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("drawn"); // the characters, in slot order
    QTest::addColumn<QString>("missing");

    const QString sample = QStringLiteral("25°C ½ € ÄÖÜ");
    QTest::newRow("all slots free: five drawn") << QList<int>() << -1 << sample
                                                << QByteArray("25\xDF"
                                                              "C \x00 \x01 \x02\x03\x04",
                                                              12)
                                                << QStringLiteral("½€ÄÖÜ") << "";
    QTest::newRow("custom characters are kept: one slot left")
        << QList<int>{0, 1, 2, 3, 4, 5, 6} << -1 << sample
        << QByteArray("25\xDF"
                      "C \x07 ? AOU")
        << QStringLiteral("½") << QStringLiteral("€ÄÖÜ");
    QTest::newRow("a slot that holds the character already is used again")
        << QList<int>() << 5 << QStringLiteral("€ü½") << QByteArray("\x05\xF5\x00", 3)
        << QStringLiteral("½€") << "";
    QTest::newRow("eight at most: the ninth decomposes")
        << QList<int>() << -1 << QStringLiteral("ÀÁÂÃÄÅÆÇÈ")
        << QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07"
                      "E",
                      9)
        << QStringLiteral("ÀÁÂÃÄÅÆÇ") << QStringLiteral("È");
    QTest::newRow("no glyph anywhere: still a ?")
        << QList<int>() << -1 << QStringLiteral("\U0001F600") << QByteArray("?") << ""
        << QStringLiteral("\U0001F600");
    QTest::newRow("the same character twice takes one slot")
        << QList<int>() << -1 << QStringLiteral("€€") << QByteArray("\x00\x00", 2)
        << QStringLiteral("€") << "";
}

void TestRomTextMap::drawsMissingIntoCgram()
{
    QFETCH(QList<int>, custom);
    QFETCH(int, heldSlot);
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    QFETCH(QString, drawn);
    QFETCH(QString, missing);

    CgramDrawing drawing;
    for (int slot = 0; slot < 8; ++slot) {
        if (!custom.contains(slot))
            drawing.freeSlots.append({slot, slot == heldSlot ? U'€' : 0});
    }
    drawing.glyphFor = [](char32_t c) { return cgramGlyph(c, Variant::A00); };
    const RomText encoded = RomTextMap::of(Variant::A00).encode(text, &drawing);
    QCOMPARE(encoded.lcdText.values(), codes);
    QList<DrawnCharacter> bySlot = encoded.drawn;
    std::ranges::sort(bySlot, {}, &DrawnCharacter::slot);
    QList<char32_t> drawnCharacters;
    for (const DrawnCharacter &each : bySlot)
        drawnCharacters << each.character;
    QCOMPARE(fromCodePoints(drawnCharacters), drawn);
    QCOMPARE(fromCodePoints(encoded.missing), missing);
    // An A02 letter drawn for an A00 module is A02's own glyph.
    for (const DrawnCharacter &each : encoded.drawn) {
        if (each.character == U'Ä')
            QCOMPARE(each.glyph, CharacterRom::glyph(Variant::A02, 0xC4));
    }
}

void TestRomTextMap::message_data()
{
    QTest::addColumn<Variant>("rom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing missing") << Variant::A00 << QStringLiteral("abc") << "";
    QTest::newRow("one") << Variant::A02 << QStringLiteral("5€")
                         << "1 character not in the A02 ROM: €";
    QTest::newRow("two, each once") << Variant::A00 << QStringLiteral("é€é")
                                    << QStringLiteral("2 characters not in the A00 ROM: é, €");
    QTest::newRow("more than eight: the first eight and an ellipsis")
        << Variant::A00 << QStringLiteral("ÀÁÂÃÅÆÇÈÉ")
        << QStringLiteral("9 characters not in the A00 ROM: À, Á, Â, Ã, Å, Æ, Ç, È, …");
}

void TestRomTextMap::message()
{
    QFETCH(Variant, rom);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(RomTextMap::of(rom).encode(text).missingMessage(), message);
}

QTEST_GUILESS_MAIN(TestRomTextMap)
#include "tst_romtextmap.moc"
