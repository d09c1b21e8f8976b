#include "panel/LcdCharacters.h"

namespace LcdCharacters {

QString text(CharacterRom::Variant rom, std::uint8_t code)
{
    if (code < 0x10)
        return QString(QChar(CgramCharacter));
    const std::u32string_view shows = CharacterRom::shows(rom, code);
    if (shows.empty())
        return QStringLiteral(" ");
    return QString::fromUcs4(shows.data(), qsizetype(shows.size()));
}

} // namespace LcdCharacters
