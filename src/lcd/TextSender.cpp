#include "lcd/TextSender.h"

#include "lcd/LcdLink.h"
#include "text/CgramGlyphs.h"

ByteClass classifyByte(std::uint8_t byte)
{
    if (byte == '\r' || byte == '\n')
        return ByteClass::LineBreak;
    if (byte < 0x14)
        return ByteClass::Control;
    if (byte == 0x14)
        return ByteClass::Ignored;
    return ByteClass::Printable;
}

ByteClass classifyUnit(LcdText::Unit unit)
{
    return unit.isCharacter ? ByteClass::Printable : classifyByte(unit.value);
}

TextSender::TextSender(LcdLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{}

void TextSender::take(const LcdText &text)
{
    m_sendBuffer = text;
    m_sendPosition = 1;
}

void TextSender::send(const LcdText &text)
{
    take(text);
    runPass();
}

RomText TextSender::prepare(QStringView text, bool drawMissing) const
{
    const CharacterRom::Variant rom = m_link.rom();
    const RomTextMap &map = RomTextMap::of(rom);
    if (!drawMissing)
        return map.encode(text);
    CgramDrawing drawing;
    const CgramSlots &held = m_link.cgramSlots();
    for (int slot = 0; slot < CgramSlots::Count; ++slot) {
        if (held.isFree(slot))
            drawing.freeSlots.append({slot, held.at(slot).character});
    }
    drawing.glyphFor = [rom](char32_t character) { return cgramGlyph(character, rom); };
    return map.encode(text, &drawing);
}

void TextSender::send(const RomText &text)
{
    for (const DrawnCharacter &drawn : text.drawn) {
        if (m_link.ending().raised() || m_link.stopRequested())
            return;
        if (m_link.cgramSlots().at(drawn.slot).character != drawn.character)
            m_link.drawIntoCgram(drawn.slot, drawn.character, drawn.glyph, PauseAfterByte);
    }
    send(text.lcdText);
}

int TextSender::passEnd() const
{
    const qsizetype size = m_sendBuffer.size();
    if (m_sendBuffer.isByte(size - 2, '\r') && m_sendBuffer.isByte(size - 1, '\n'))
        return int(size - 2);
    if (m_sendBuffer.isByte(size - 1, '\r') || m_sendBuffer.isByte(size - 1, '\n'))
        return int(size - 1);
    return int(size);
}

void TextSender::stop()
{
    m_sendPosition = int(m_sendBuffer.size()) - 1;
    // Length less one is past the end only of a text that ends in a line
    // break; any other text would still send its last bytes.
    if (m_sendPosition >= 1 && m_sendPosition <= passEnd())
        m_sendPosition = passEnd() + 1;
}

void TextSender::runPass()
{
    const int end = passEnd();
    while (m_sendPosition >= 1 && m_sendPosition <= end && !m_link.ending().raised() &&
           !m_link.stopRequested()) {
        handleUnit(m_sendBuffer.at(m_sendPosition - 1));
        // The LF of a CR LF went with its CR: one line break.
        if (m_sendBuffer.isByte(m_sendPosition - 1, '\r') && m_sendPosition < end &&
            m_sendBuffer.isByte(m_sendPosition, '\n'))
            ++m_sendPosition;
        ++m_sendPosition;
        m_link.keepResponsive();
    }
}

void TextSender::handleUnit(LcdText::Unit unit)
{
    DisplayModel &display = m_link.display();
    switch (classifyUnit(unit)) {
    case ByteClass::LineBreak:
        if (display.lineBreakNeedsFeed())
            m_link.AutoLineFeed();
        display.endRowByBreak();
        break;
    case ByteClass::Control:
        if (display.rowFull())
            m_link.AutoLineFeed();
        display.EndRow();
        break;
    case ByteClass::Printable:
        m_link.putCharacter(unit.value, PauseAfterByte);
        emit characterWritten(display.cursorRow(), display.cursorColumn(), unit.value);
        break;
    case ByteClass::Ignored:
        if (display.rowFull())
            m_link.AutoLineFeed();
        break;
    }
}
