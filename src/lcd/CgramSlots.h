#pragma once

#include <array>

// What each of the eight CGRAM characters holds, as far as the program saw
// it written: nothing yet, a custom character (an upload, a demonstration, a
// byte written by hand), or a character of a text that the module's ROM
// lacks, drawn there for the text. A text draws only into slots that hold no
// custom character, so it never spoils one.
class CgramSlots {
public:
    static constexpr int Count = 8;

    struct Slot {
        bool custom = false;
        // The text's character drawn there, or 0.
        char32_t character = 0;
        friend bool operator==(const Slot &, const Slot &) = default;
    };

    const Slot &at(int slot) const { return m_slots.at(std::size_t(slot)); }
    bool isFree(int slot) const { return !at(slot).custom; }

    // A row of the slot written: for a text's character, or, with 0, by
    // anyone else. True when the slot's holder changed.
    bool written(int slot, char32_t character)
    {
        const Slot now{character == 0, character};
        Slot &held = m_slots.at(std::size_t(slot));
        if (held == now)
            return false;
        held = now;
        return true;
    }

private:
    std::array<Slot, Count> m_slots{};
};
