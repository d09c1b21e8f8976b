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

void TextSender::send(const QByteArray &text)
{
    SendBuffer = text;
    SendPosition = 1;
    runPass();
}

int TextSender::passEnd() const
{
    qsizetype end = SendBuffer.size();
    if (SendBuffer.endsWith("\r\n"))
        end -= 2;
    else if (SendBuffer.endsWith('\r') || SendBuffer.endsWith('\n'))
        end -= 1;
    return int(end);
}

void TextSender::stop()
{
    SendPosition = int(SendBuffer.size()) - 1;
    // Length less one is past the end only of a text that ends in a line
    // break; any other text would still send its last bytes.
    if (SendPosition >= 1 && SendPosition <= passEnd())
        SendPosition = passEnd() + 1;
}

void TextSender::runPass()
{
    const int end = passEnd();
    while (SendPosition >= 1 && SendPosition <= end && !m_link.ending().raised() &&
           !m_link.stopRequested()) {
        const char byte = SendBuffer.at(SendPosition - 1);
        HandleByte(std::uint8_t(byte));
        // The LF of a CR LF went with its CR: one line break.
        if (byte == '\r' && SendPosition < end && SendBuffer.at(SendPosition) == '\n')
            ++SendPosition;
        ++SendPosition;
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
        emit characterWritten(display.CursorRow, display.CursorColumn, char(byte));
        break;
    case ByteClass::Ignored:
        if (display.rowFull())
            m_link.AutoLineFeed();
        break;
    }
}
