#include "lcd/TextSender.h"

#include "lcd/LcdLink.h"

ByteClass classifyByte(std::uint8_t byte)
{
    if (byte == '\r' || byte == '\n')
        return ByteClass::LineBreak;
    const auto value = static_cast<std::int8_t>(byte);
    if (value < 20)
        return ByteClass::Control;
    if (value == 20)
        return ByteClass::Ignored;
    return ByteClass::Printable;
}

TextSender::TextSender(LcdLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{}

void TextSender::take(const QByteArray &text)
{
    m_sendBuffer = text;
    m_sendPosition = 1;
}

void TextSender::send(const QByteArray &text)
{
    take(text);
    runPass();
}

int TextSender::passEnd() const
{
    qsizetype end = m_sendBuffer.size();
    if (m_sendBuffer.endsWith("\r\n"))
        end -= 2;
    else if (m_sendBuffer.endsWith('\r') || m_sendBuffer.endsWith('\n'))
        end -= 1;
    return int(end);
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
        const char byte = m_sendBuffer.at(m_sendPosition - 1);
        HandleByte(std::uint8_t(byte));
        // The LF of a CR LF went with its CR: one line break.
        if (byte == '\r' && m_sendPosition < end && m_sendBuffer.at(m_sendPosition) == '\n')
            ++m_sendPosition;
        ++m_sendPosition;
        m_link.keepResponsive();
    }
}

void TextSender::HandleByte(std::uint8_t byte)
{
    DisplayModel &display = m_link.display();
    switch (classifyByte(byte)) {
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
        m_link.putCharacter(byte, PauseAfterByte);
        emit characterWritten(display.cursorRow(), display.cursorColumn(), char(byte));
        break;
    case ByteClass::Ignored:
        if (display.rowFull())
            m_link.AutoLineFeed();
        break;
    }
}
