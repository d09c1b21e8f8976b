/*
 * Checks the glyph that CharacterRom::glyph returns for a ROM variant and a character code.
 * Table-driven tests compare single glyphs, first as eight row bytes and then as drawn dots, while
 * loops over code ranges check rules that hold for whole stretches of the ROM. A glyph is read as
 * eight rows from top to bottom, with bit 4 as the leftmost of five dots. The tests share no
 * state, so they can run in any order.
 */
#include "hd44780/CharacterRom.h"

#include <QTest>

#include <algorithm>
#include <set>

using Variant = CharacterRom::Variant;
using Glyph = CharacterRom::Glyph;

// QTest keeps table cells by meta type, so these declarations let both types serve as columns and
// be fetched again. They have to come before the first addColumn that uses them.
Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(Glyph)

class TestCharacterRom : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs the slots by name: it runs the one ending in _data first, then calls its partner
    // once per row. Renaming only one of the two breaks that link.
    void spotChecks_data();
    void spotChecks();
    void blankCodes_data();
    void blankCodes();
    void dotsAsTheDatasheetDrawsThem_data();
    void dotsAsTheDatasheetDrawsThem();
    void onlyFiveDotsAndA00KeepsTheCursorLine();
    void asciiLettersAreDistinct();
    void a02DrawsAsciiOneRowLower();
};

// Rows are written as the raw bytes, so a wrong bit order would show here. In the letter A, 0x0E
// is 01110, the top bar .###., and 0x11 is 10001, the two sides.
void TestCharacterRom::spotChecks_data()
{
    // Each row must stream its values in the order and with the types of these columns; QFETCH
    // finds them by the names given here.
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<int>("code");
    QTest::addColumn<Glyph>("expected");

    // clang-format off
    QTest::newRow("A00 A") << Variant::A00 << 0x41
        << Glyph{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00};
    // The slash is one dot added to the sides 0x11, moving left on the way down: 0x13 adds 0x02,
    // 0x15 adds 0x04 and 0x19 adds 0x08.
    QTest::newRow("A00 0 (slashed)") << Variant::A00 << 0x30
        << Glyph{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E, 0x00};
    // The same code is a yen sign in A00 and a backslash in A02, so this row and the A02 one below
    // also show that the variant is honoured.
    QTest::newRow("A00 5C yen") << Variant::A00 << 0x5C
        << Glyph{0x11, 0x0A, 0x1F, 0x04, 0x1F, 0x04, 0x04, 0x00};
    QTest::newRow("A00 7E right arrow") << Variant::A00 << 0x7E
        << Glyph{0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00, 0x00};
    // The mirror image of the right arrow: 0x02 becomes 0x08, while the shaft 0x1F and the middle
    // dot 0x04 stay.
    QTest::newRow("A00 7F left arrow") << Variant::A00 << 0x7F
        << Glyph{0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00, 0x00};
    QTest::newRow("A02 5C backslash, a row lower") << Variant::A02 << 0x5C
        << Glyph{0x00, 0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00};
    QTest::newRow("A00 B1 katakana a") << Variant::A00 << 0xB1
        << Glyph{0x1F, 0x01, 0x05, 0x06, 0x04, 0x04, 0x08, 0x00};
    // The last code also lights the bottom row, which A00 leaves dark below 0xE0.
    QTest::newRow("A00 FF full block") << Variant::A00 << 0xFF
        << Glyph{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F};
    // clang-format on
}

void TestCharacterRom::spotChecks()
{
    QFETCH(Variant, variant);
    QFETCH(int, code);
    QFETCH(Glyph, expected);
    // The table holds the code as an int; the cast brings it to the byte glyph is called with, and
    // codes up to 0xFF keep their value.
    QCOMPARE(CharacterRom::glyph(variant, std::uint8_t(code)), expected);
}

// Covers the codes without a ROM picture next to ones that have one. Code 0x10 appears for both
// variants, blank in A00 and drawn in A02, so one shared list of blank codes would fail.
void TestCharacterRom::blankCodes_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("blank");

    QTest::newRow("A00 00 is CGRAM") << Variant::A00 << 0x00 << true;
    QTest::newRow("A02 0F is CGRAM") << Variant::A02 << 0x0F << true;
    QTest::newRow("A00 10 unassigned") << Variant::A00 << 0x10 << true;
    QTest::newRow("A00 80 unassigned") << Variant::A00 << 0x80 << true;
    QTest::newRow("A00 9F unassigned") << Variant::A00 << 0x9F << true;
    QTest::newRow("A00 A0 blank") << Variant::A00 << 0xA0 << true;
    // A space is an assigned character, yet its glyph equals that of an unassigned code; blank
    // means no lit dot, not no character.
    QTest::newRow("A00 20 space") << Variant::A00 << 0x20 << true;
    QTest::newRow("A02 10 symbol") << Variant::A02 << 0x10 << false;
    QTest::newRow("A02 80 Cyrillic") << Variant::A02 << 0x80 << false;
    QTest::newRow("A00 DF mark") << Variant::A00 << 0xDF << false;
}

void TestCharacterRom::blankCodes()
{
    QFETCH(Variant, variant);
    QFETCH(int, code);
    QFETCH(bool, blank);
    // Glyph{} has all its rows zero, so the comparison is true just when no dot is lit, and it
    // must agree with the flag in both directions.
    QCOMPARE(CharacterRom::glyph(variant, std::uint8_t(code)) == Glyph{}, blank);
}

namespace {

// A glyph as rows of dots, '#' lit, '.' dark, the way the datasheet draws it.
QStringList dots(const Glyph &glyph)
{
    QStringList rows;
    for (const std::uint8_t row : glyph) {
        QString text;
        // Bit 4 comes first because it is the left dot: 0x11 gives "#...#" and 0x10 gives "#....".
        // Bits above 4 are not drawn, so a stray one would go unseen here;
        // onlyFiveDotsAndA00KeepsTheCursorLine catches it.
        for (int bit = 4; bit >= 0; --bit)
            text += (row >> bit) & 1 ? QLatin1Char('#') : QLatin1Char('.');
        rows << text;
    }
    return rows;
}

} // namespace

// Expected glyphs are eight strings of five characters, in the form dots() returns, so a row here
// can be compared with a drawing by eye.
void TestCharacterRom::dotsAsTheDatasheetDrawsThem_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("7: hook at the left, straight stem") << Variant::A00 << 0x37
        << QStringList{"#####",
                       "#...#",
                       "....#",
                       "...#.",
                       "..#..",
                       "..#..",
                       "..#..",
                       "....."};
    QTest::newRow("[ at the left of the cell") << Variant::A00 << 0x5B
        << QStringList{"###..",
                       "#....",
                       "#....",
                       "#....",
                       "#....",
                       "#....",
                       "###..",
                       "....."};
    QTest::newRow("w: the middle stroke from the second row") << Variant::A00 << 0x77
        << QStringList{".....",
                       ".....",
                       "#...#",
                       "#.#.#",
                       "#.#.#",
                       "#.#.#",
                       ".#.#.",
                       "....."};
    // 5x10 characters: the descender reaches the cursor row.
    QTest::newRow("A00 E2 beta") << Variant::A00 << 0xE2
        << QStringList{".....",
                       ".....",
                       ".###.",
                       "#...#",
                       "####.",
                       "#...#",
                       "####.",
                       "#...."};
    QTest::newRow("A00 E7 g") << Variant::A00 << 0xE7
        << QStringList{".....",
                       ".....",
                       ".####",
                       "#...#",
                       "#...#",
                       "#...#",
                       ".####",
                       "....#"};
    QTest::newRow("A00 F0 p") << Variant::A00 << 0xF0
        << QStringList{".....",
                       ".....",
                       "#.##.",
                       "##..#",
                       "#...#",
                       "#...#",
                       "####.",
                       "#...."};
    QTest::newRow("A00 E4 mu") << Variant::A00 << 0xE4
        << QStringList{".....",
                       ".....",
                       "#...#",
                       "#...#",
                       "#...#",
                       "#..##",
                       "###.#",
                       "#...."};
    // The dot sits in the top row and the stem runs through to the bottom one, so this glyph needs
    // both ends of the cell.
    QTest::newRow("A00 EA j") << Variant::A00 << 0xEA
        << QStringList{"...#.",
                       ".....",
                       "..##.",
                       "...#.",
                       "...#.",
                       "...#.",
                       "...#.",
                       "...#."};
    // A02 sits a row lower, on the cursor row, and has its own A.
    QTest::newRow("A02 A, pointed") << Variant::A02 << 0x41
        << QStringList{".....",
                       "..#..",
                       ".#.#.",
                       "#...#",
                       "#...#",
                       "#####",
                       "#...#",
                       "#...#"};
    // The marks take the top row and a gap follows, so the letter starts one row lower than the
    // plain A02 A and has one row of straight sides fewer above its bar.
    QTest::newRow("A02 C4 A diaeresis fills the cell") << Variant::A02 << 0xC4
        << QStringList{".#.#.",
                       ".....",
                       "..#..",
                       ".#.#.",
                       "#...#",
                       "#####",
                       "#...#",
                       "#...#"};
    // Shifted one column right of A00's bracket as well as one row down, which is why 0x5B is
    // among the exceptions in a02DrawsAsciiOneRowLower.
    QTest::newRow("A02 [ in the middle") << Variant::A02 << 0x5B
        << QStringList{".....",
                       ".###.",
                       ".#...",
                       ".#...",
                       ".#...",
                       ".#...",
                       ".#...",
                       ".###."};
    // clang-format on
}

void TestCharacterRom::dotsAsTheDatasheetDrawsThem()
{
    QFETCH(Variant, variant);
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QCOMPARE(dots(CharacterRom::glyph(variant, std::uint8_t(code))), expected);
}

void TestCharacterRom::onlyFiveDotsAndA00KeepsTheCursorLine()
{
    for (Variant variant : {Variant::A00, Variant::A02}) {
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int code = 0; code < 256; ++code) {
            const Glyph glyph = CharacterRom::glyph(variant, std::uint8_t(code));
            for (auto row : glyph)
                QVERIFY((row & ~0x1F) == 0);
            // A02 draws on the cursor line; so do A00's 5x10 characters.
            if (variant == Variant::A00 && code < 0xE0)
                QCOMPARE(glyph[7], std::uint8_t{0});
        }
    }
}

void TestCharacterRom::asciiLettersAreDistinct()
{
    // A copied line in the tables would show up as two equal glyphs.
    for (Variant variant : {Variant::A00, Variant::A02}) {
        // Made anew for each variant, since the two ROMs may share a glyph; only a repeat within
        // one ROM is an error.
        std::set<Glyph> seen;
        // insert() reports false in second when an equal glyph is already there, and the message
        // then names the later code of the pair in hex. The range leaves out the space and
        // includes 0x7F.
        for (int code = 0x21; code < 0x80; ++code)
            QVERIFY2(seen.insert(CharacterRom::glyph(variant, std::uint8_t(code))).second,
                     qPrintable(QString::number(code, 16)));
    }
}

void TestCharacterRom::a02DrawsAsciiOneRowLower()
{
    // Where the two ROMs have the same ASCII letter, A02's is A00's a row down.
    const std::set<int> ownInA02{0x41, 0x53, 0x5B, 0x5C, 0x67, 0x69, 0x6D, 0x77, 0x7E};
    for (int code = 0x20; code < 0x7F; ++code) {
        const Glyph a00 = CharacterRom::glyph(Variant::A00, std::uint8_t(code));
        Glyph lowered{};
        // Rows 0 to 6 move to rows 1 to 7 and row 0 stays zero from the initialisation. A00's own
        // row 7 falls away, which loses nothing as it is empty for these codes. The 7, for
        // example, has its bar 0x1F in row 1 afterwards.
        std::copy(a00.begin(), a00.end() - 1, lowered.begin() + 1);
        const bool same = CharacterRom::glyph(Variant::A02, std::uint8_t(code)) == lowered;
        // Exactly one of the two must hold: the glyph is the lowered one, or its code is listed. A
        // listed code whose glyphs turn out the same therefore fails too, which keeps the list
        // exact.
        QVERIFY2(same != ownInA02.contains(code), qPrintable(QString::number(code, 16)));
    }
}

// Runs the tests without a GUI application, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCharacterRom)
#include "tst_characterrom.moc"
