// A typed text of any UTF-16 units (lone surrogates, marks, any script) as
// the codes of either ROM, with and without CGRAM drawing: no crash, no lost
// line, every mark inside the text.
#include "FuzzCheck.h"

#include "text/CgramGlyphs.h"
#include "text/RomTextMap.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto rom = (data[0] & 1) ? CharacterRom::Variant::A02 : CharacterRom::Variant::A00;
    const bool draw = data[0] & 2;
    QString text((qsizetype(size) - 1) / 2, Qt::Uninitialized);
    std::memcpy(text.data(), data + 1, std::size_t(text.size()) * 2);

    CgramDrawing drawing;
    for (int slot = 0; slot < 8; ++slot)
        drawing.freeSlots.append({slot, (data[0] >> 2 & 7) == slot ? U'€' : 0});
    drawing.glyphFor = [rom](char32_t c) { return cgramGlyph(c, rom); };
    const RomText encoded = RomTextMap::of(rom).encode(text, draw ? &drawing : nullptr);

    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            ++breaks;
    }
    qsizetype pairs = 0;
    const LcdText &units = encoded.lcdText;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const LcdText::Unit unit = units.at(i);
        // A byte of the text's own is a control character; everything else
        // went through the map.
        FUZZ_CHECK(unit.isCharacter || unit.value < 0x20);
        if (units.isByte(i, '\r')) {
            FUZZ_CHECK(units.isByte(i + 1, '\n'));
            ++pairs;
        }
        if (unit.isCharacter && unit.value < 0x10)
            FUZZ_CHECK(draw);
    }
    FUZZ_CHECK(pairs == breaks);

    qsizetype end = 0;
    for (const TextSpan &span : encoded.marked) {
        FUZZ_CHECK(span.position >= end && span.length > 0);
        end = span.position + span.length;
        FUZZ_CHECK(end <= text.size());
    }
    std::set<int> taken;
    for (const DrawnCharacter &drawn : encoded.drawn)
        FUZZ_CHECK(taken.insert(drawn.slot).second && drawn.slot >= 0 && drawn.slot < 8);
    FUZZ_CHECK(encoded.missing.isEmpty() == encoded.marked.isEmpty());
    return 0;
}
