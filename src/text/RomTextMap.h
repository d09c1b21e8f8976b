#pragma once

#include "hd44780/CharacterRom.h"
#include "text/LcdText.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

// Where a character of a text stands in it, in UTF-16 units, for marking it.
struct TextSpan {
    qsizetype position = 0;
    qsizetype length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// A character the ROM lacks, drawn into a CGRAM slot for one send.
struct DrawnCharacter {
    int slot = 0;
    char32_t character = 0;
    CharacterRom::Glyph glyph{};
};

// Which CGRAM slots a text may draw its missing characters into, and where
// their glyphs come from. Slots that already hold a character keep it, so a
// repeated send uploads nothing new.
struct CgramDrawing {
    // Slots in the order they are taken; each with the character it holds
    // from an earlier text, or 0.
    QList<std::pair<int, char32_t>> freeSlots;
    std::function<std::optional<CharacterRom::Glyph>(char32_t)> glyphFor;
};

// A text as codes of one ROM, with what the ROM could not show.
struct RomText {
    CharacterRom::Variant rom = CharacterRom::Variant::A00;
    LcdText lcdText;
    // Each character the module will not show as typed, once, in the order
    // of first appearance: decomposed to a plainer letter ("é" as "e") or
    // replaced by the ROM's "?".
    QList<char32_t> missing;
    // Every place in the text where such a character stands.
    QList<TextSpan> marked;
    // Characters drawn into CGRAM instead; these count as shown.
    QList<DrawnCharacter> drawn;

    // "2 characters not in the A00 ROM: é, €", or empty.
    QString missingMessage() const;
};

// From text to the codes of one character ROM, derived from the ROM's own
// tables: each code's glyph says which character it shows. A character the
// ROM lacks becomes its decomposition where every part of that is in the ROM
// ("é" as "e" on A00, "ｶﾞ" for "ガ"), else the ROM's question mark; a text
// never loses a line to a character, whatever it holds.
class RomTextMap {
public:
    static const RomTextMap &of(CharacterRom::Variant rom);

    CharacterRom::Variant rom() const { return m_rom; }
    std::optional<std::uint8_t> code(char32_t character) const;
    // A glyph that Unicode writes as a letter and a combining mark (A00's x
    // with a bar).
    std::optional<std::uint8_t> code(char32_t letter, char32_t mark) const;

    // Line breaks (CR LF, CR, LF and Unicode's line and paragraph
    // separators) become one CR LF each, and the other C0 control characters
    // bytes of their own; all else becomes characters.
    RomText encode(QStringView text, const CgramDrawing *drawing = nullptr) const;

private:
    explicit RomTextMap(CharacterRom::Variant rom);

    CharacterRom::Variant m_rom;
    QHash<char32_t, std::uint8_t> m_codes;
    QHash<std::pair<char32_t, char32_t>, std::uint8_t> m_marked;
};
