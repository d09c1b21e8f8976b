#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>

class LcdLink;

// How the text sender treats a byte of its text.
enum class ByteClass {
    LineBreak, // CR or LF (a CR LF pair is one): the next text starts a row
    Control,   // ends the row, sends nothing
    Ignored,   // 0x14: nothing at all
    Printable, // goes to the LCD as data
};

// The bytes are compared as signed numbers with 20, so everything from 0x80
// up counts as a control byte, accented letters included.
ByteClass classifyByte(std::uint8_t byte);

// Sends a text to the LCD wrapped to the rows of the display model: one pass
// over the send buffer, byte by byte, with the automatic line feed before a byte
// whenever the tracked row is full.
class TextSender : public QObject {
    Q_OBJECT

public:
    explicit TextSender(LcdLink &link, QObject *parent = nullptr);

    LcdLink &link() const { return m_link; }

    const QByteArray &sendBuffer() const { return m_sendBuffer; }
    // 1-based position of the next byte to look at.
    int sendPosition() const { return m_sendPosition; }

    // Takes a new text, its position at the first byte, and sends nothing.
    void take(const QByteArray &text);
    // Takes a new text and runs one pass over it.
    void send(const QByteArray &text);
    // Ends before its next byte once the link is asked to stop.
    void runPass();
    // The last position a pass looks at: the end of the text less one final
    // line break (CR LF, CR or LF).
    int passEnd() const;
    void HandleByte(std::uint8_t byte);

    // Moves the position to the end, as the Stop button does, so that a pass
    // under way ends before its next byte.
    void stop();

signals:
    // After each character written, with the tracked row and column.
    void characterWritten(int row, int column, char byte);

private:
    LcdLink &m_link;
    QByteArray m_sendBuffer;
    int m_sendPosition = 0;
};
