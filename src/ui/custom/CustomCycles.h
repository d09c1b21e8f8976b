#pragma once

#include "lcd/LcdLink.h"

#include <cstdint>

class CharacterBitmap;

// The bus cycles of the custom-characters window. They pause for the
// window's own copy of the step delay, taken once when the window is made,
// so that a later change of the main window's delay never reaches them.
class CustomCycles {
public:
    explicit CustomCycles(LcdLink &link)
        : m_link(link)
    {}

    float CustomDelayMs = 0;

    LcdLink &link() const { return m_link; }

    void CustomPause() { m_link.Pause(CustomDelayMs); }
    void WriteInstruction(std::uint8_t byte, Pauses pauses)
    {
        m_link.WriteInstruction(byte, pauses, CustomDelayMs);
    }
    void WriteData(std::uint8_t byte, Pauses pauses)
    {
        m_link.WriteData(byte, pauses, CustomDelayMs);
    }
    void StrobeInstruction(Pauses pauses) { m_link.StrobeInstruction(pauses, CustomDelayMs); }
    void StrobeData(Pauses pauses) { m_link.StrobeData(pauses, CustomDelayMs); }
    // Puts a byte on the data register for a later strobe to latch.
    void setData(std::uint8_t byte) { m_link.PutData(byte); }

    // Loads the character's eight rows into CGRAM slot 0 to 7; the module
    // then shows it for character code slot. Each row value is read as its
    // turn comes, its low eight bits sent.
    void UploadSlot(int slot, const CharacterBitmap &bitmap);

private:
    LcdLink &m_link;
};
