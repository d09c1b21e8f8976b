#pragma once

#include "text/LcdText.h"
#include "text/RomTextMap.h"

#include <QObject>

#include <cstdint>

class LcdLink;

// How the text sender treats a byte of its text. A character of the text
// (LcdText) is always printable, whatever its code.
enum class ByteClass {
    LineBreak, // CR or LF (a CR LF pair is one): the next text starts a row
    Control,   // ends the row, sends nothing
    Ignored,   // 0x14: nothing at all
    Printable, // goes to the LCD as data
};

// 0x00 to 0x13 are control bytes and 0x14 does nothing; every byte from 0x15
// up is printable, the ROM's upper half (accents, symbols, katakana) too.
ByteClass classifyByte(std::uint8_t byte);
ByteClass classifyUnit(LcdText::Unit unit);

// Sends a text to the LCD wrapped to the rows of the display model: one pass
// over the send buffer, unit by unit, with the automatic line feed before a byte
// whenever the tracked row is full.
class TextSender : public QObject {
    Q_OBJECT

public:
    explicit TextSender(LcdLink &link, QObject *parent = nullptr);

    LcdLink &link() const { return m_link; }

    const LcdText &sendBuffer() const { return m_sendBuffer; }
    // 1-based position of the next unit to look at.
    int sendPosition() const { return m_sendPosition; }

    // Takes a new text, its position at the first unit, and sends nothing.
    void take(const LcdText &text);
    // Takes a new text and runs one pass over it.
    void send(const LcdText &text);

    // A typed text as the codes of the link's ROM. With drawMissing, the
    // characters the ROM lacks go to the CGRAM slots that hold no custom
    // character, as far as they reach.
    RomText prepare(QStringView text, bool drawMissing) const;
    // Draws what prepare() put into CGRAM (what the slots do not already
    // hold) and runs one pass over the text.
    void send(const RomText &text);
    // Ends before its next unit once the link is asked to stop.
    void runPass();
    // The last position a pass looks at: the end of the text less one final
    // line break (CR LF, CR or LF).
    int passEnd() const;
    void handleUnit(LcdText::Unit unit);

    // Moves the position to the end, as the Stop button does, so that a pass
    // under way ends before its next byte.
    void stop();

signals:
    // After each character written, with the tracked row and column.
    void characterWritten(int row, int column, std::uint8_t code);

private:
    LcdLink &m_link;
    LcdText m_sendBuffer;
    int m_sendPosition = 0;
};
