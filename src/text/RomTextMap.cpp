#include "text/RomTextMap.h"

#include <algorithm>

namespace {

// The code point at index, and index past it; a lone surrogate reads as the
// replacement character.
char32_t nextPoint(QStringView text, qsizetype &index)
{
    const QChar first = text[index++];
    if (first.isHighSurrogate() && index < text.size() && text[index].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[index++]);
    if (first.isSurrogate())
        return QChar::ReplacementCharacter;
    return first.unicode();
}

QString fromCodePoint(char32_t point)
{
    return QString::fromUcs4(&point, 1);
}

// The one code point a string holds, or nothing.
std::optional<char32_t> single(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype index = 0;
    const char32_t point = nextPoint(text, index);
    if (index != text.size())
        return std::nullopt;
    return point;
}

bool isMark(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isLineBreak(char32_t point)
{
    return point == u'\n' || point == u'\r' || point == QChar::LineSeparator ||
           point == QChar::ParagraphSeparator;
}

// Decompositions that keep a character as it reads: canonical ones (a
// letter and its marks), and another width, a no-break space or a plain
// compatibility form ("..." for an ellipsis). A superscript or a fraction
// shown plain is not the character.
bool keepsMeaning(char32_t point)
{
    switch (QChar::decompositionTag(point)) {
    case QChar::Canonical:
    case QChar::Wide:
    case QChar::Narrow:
    case QChar::NoBreak:
    case QChar::Compat:
        return true;
    default:
        return false;
    }
}

class Encoder {
public:
    Encoder(const RomTextMap &map, const CgramDrawing *drawing)
        : m_map(map)
        , m_drawing(drawing)
    {
        m_result.rom = map.rom();
    }

    RomText run(QStringView text)
    {
        qsizetype index = 0;
        while (index < text.size()) {
            const qsizetype position = index;
            const char32_t point = nextPoint(text, index);
            const TextSpan span{position, index - position};
            if (isLineBreak(point)) {
                // The LF of a CR LF pair is the same line break.
                if (point == u'\r' && index < text.size() && text[index] == u'\n')
                    ++index;
                m_result.lcdText.appendByte('\r');
                m_result.lcdText.appendByte('\n');
                m_base.reset();
            } else if (point < 0x20) {
                m_result.lcdText.appendByte(std::uint8_t(point));
                m_base.reset();
            } else if (isMark(point) && m_base) {
                combine(point, span);
            } else {
                character(point, span);
            }
        }
        return std::move(m_result);
    }

private:
    // The character last shown, which a combining mark after it joins.
    struct Base {
        char32_t point;
        qsizetype unit;
        TextSpan span;
        // A "?" in its place: the marks after it go with it, unshown.
        bool substituted = false;
    };

    void character(char32_t point, TextSpan span)
    {
        const qsizetype unit = m_result.lcdText.size();
        if (const auto code = m_map.code(point)) {
            m_result.lcdText.appendCharacter(*code);
            m_base = Base{point, unit, span};
            return;
        }
        m_base.reset();
        const QString &parts = decomposed(point);
        QList<std::uint8_t> codes;
        bool dropped = false;
        for (qsizetype index = 0; index < parts.size();) {
            const char32_t part = nextPoint(parts, index);
            if (const auto code = m_map.code(part))
                codes.append(*code);
            else if (isMark(part) && !codes.isEmpty())
                dropped = true;
            else {
                codes.clear();
                break;
            }
        }
        if (!codes.isEmpty() && !dropped && keepsMeaning(point)) {
            for (const std::uint8_t code : codes)
                m_result.lcdText.appendCharacter(code);
            m_base = Base{point, unit, span};
            return;
        }
        if (const auto slot = drawnSlot(point)) {
            m_result.lcdText.appendCharacter(std::uint8_t(*slot));
            return;
        }
        missing(point, span);
        if (codes.isEmpty()) {
            m_result.lcdText.appendCharacter(CharacterRom::Substitute);
            m_base = Base{point, unit, span, true};
            return;
        }
        for (const std::uint8_t code : codes)
            m_result.lcdText.appendCharacter(code);
    }

    // A combining mark after a character: the two as one character of the
    // ROM ("e" and an acute as A02's "é"), else the mark on its own where
    // the ROM has it (a voiced mark after katakana), else the character
    // without it.
    void combine(char32_t mark, TextSpan span)
    {
        Base &base = *m_base;
        const TextSpan both{base.span.position, span.position + span.length - base.span.position};
        if (base.substituted) {
            m_result.marked.last() = both;
            base.span = both;
            return;
        }
        const QString joined = (fromCodePoint(base.point) + fromCodePoint(mark))
                                   .normalized(QString::NormalizationForm_C);
        const std::optional<char32_t> composed = single(joined);
        if (composed) {
            if (const auto code = m_map.code(*composed)) {
                m_result.lcdText.replaceCharacter(base.unit, *code);
                base.point = *composed;
                base.span = both;
                return;
            }
        }
        if (const auto code = m_map.code(base.point, mark)) {
            m_result.lcdText.replaceCharacter(base.unit, *code);
            m_base.reset();
            return;
        }
        if (const auto code = m_map.code(mark)) {
            m_result.lcdText.appendCharacter(*code);
            m_base.reset();
            return;
        }
        if (composed) {
            if (const auto slot = drawnSlot(*composed)) {
                m_result.lcdText.replaceCharacter(base.unit, std::uint8_t(*slot));
                m_base.reset();
                return;
            }
        }
        missing(composed.value_or(mark), both);
        m_base.reset();
    }

    std::optional<int> drawnSlot(char32_t point)
    {
        if (!m_drawing || !m_drawing->glyphFor)
            return std::nullopt;
        for (const DrawnCharacter &drawn : m_result.drawn) {
            if (drawn.character == point)
                return drawn.slot;
        }
        const auto taken = [this](int slot) {
            return std::ranges::any_of(m_result.drawn,
                                       [slot](const DrawnCharacter &d) { return d.slot == slot; });
        };
        // A slot that holds the character already needs no upload; else an
        // empty slot, and only then one an earlier text drew into.
        const auto &candidates = m_drawing->freeSlots;
        auto pick = std::ranges::find_if(candidates, [&](const auto &slot) {
            return slot.second == point && !taken(slot.first);
        });
        if (pick == candidates.end())
            pick = std::ranges::find_if(candidates, [&](const auto &slot) {
                return slot.second == 0 && !taken(slot.first);
            });
        if (pick == candidates.end())
            pick = std::ranges::find_if(candidates,
                                        [&](const auto &slot) { return !taken(slot.first); });
        if (pick == candidates.end())
            return std::nullopt;
        const auto glyph = m_drawing->glyphFor(point);
        if (!glyph)
            return std::nullopt;
        m_result.drawn.append({pick->first, point, *glyph});
        return pick->first;
    }

    // Each character's decomposition once per text: a text in a script the
    // ROM lacks repeats few characters many times.
    const QString &decomposed(char32_t point)
    {
        auto it = m_decomposed.find(point);
        if (it == m_decomposed.end())
            it = m_decomposed.insert(
                point, fromCodePoint(point).normalized(QString::NormalizationForm_KD));
        return it.value();
    }

    void missing(char32_t point, TextSpan span)
    {
        m_result.marked.append(span);
        if (!m_result.missing.contains(point))
            m_result.missing.append(point);
    }

    const RomTextMap &m_map;
    const CgramDrawing *m_drawing;
    RomText m_result;
    std::optional<Base> m_base;
    QHash<char32_t, QString> m_decomposed;
};

} // namespace

RomTextMap::RomTextMap(CharacterRom::Variant rom)
    : m_rom(rom)
{
    const auto add = [this](char32_t point, std::uint8_t code) {
        // The lowest code wins: A00's own "g" before its g with a descender.
        if (!m_codes.contains(point))
            m_codes.insert(point, code);
    };
    for (int code = 0x10; code <= 0xFF; ++code) {
        const std::u32string_view shows = CharacterRom::shows(rom, std::uint8_t(code));
        if (shows.size() == 1)
            add(shows.front(), std::uint8_t(code));
        else if (shows.size() == 2)
            m_marked.insert({shows[0], shows[1]}, std::uint8_t(code));
    }
    for (int code = 0x10; code <= 0xFF; ++code) {
        for (const char32_t point : CharacterRom::alsoFor(rom, std::uint8_t(code)))
            add(point, std::uint8_t(code));
    }
    // A character in another width, or a mark's combining form, shows as
    // the ROM's own: full-width katakana as the ROM's half-width ones.
    const auto shown = m_codes;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString plain = fromCodePoint(it.key()).normalized(QString::NormalizationForm_KD);
        if (const auto point = single(plain))
            add(*point, it.value());
    }
}

const RomTextMap &RomTextMap::of(CharacterRom::Variant rom)
{
    static const RomTextMap a00(CharacterRom::Variant::A00);
    static const RomTextMap a02(CharacterRom::Variant::A02);
    return rom == CharacterRom::Variant::A02 ? a02 : a00;
}

std::optional<std::uint8_t> RomTextMap::code(char32_t character) const
{
    const auto it = m_codes.constFind(character);
    if (it == m_codes.cend())
        return std::nullopt;
    return it.value();
}

std::optional<std::uint8_t> RomTextMap::code(char32_t letter, char32_t mark) const
{
    const auto it = m_marked.constFind({letter, mark});
    if (it == m_marked.cend())
        return std::nullopt;
    return it.value();
}

RomText RomTextMap::encode(QStringView text, const CgramDrawing *drawing) const
{
    return Encoder(*this, drawing).run(text);
}

QString RomText::missingMessage() const
{
    if (missing.isEmpty())
        return {};
    // The status bar has room for a few; the text box marks them all.
    constexpr qsizetype Listed = 8;
    QStringList characters;
    for (qsizetype i = 0; i < std::min(missing.size(), Listed); ++i)
        characters << fromCodePoint(missing.at(i));
    if (missing.size() > Listed)
        characters << QStringLiteral("…");
    return QStringLiteral("%1 character%2 not in the %3 ROM: %4")
        .arg(missing.size())
        .arg(missing.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(QLatin1String(CharacterRom::name(rom)), characters.join(QStringLiteral(", ")));
}
