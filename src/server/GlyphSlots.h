#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The display server's use of the eight CGRAM slots: which bitmap each holds
// as far as the server put it there, and which slot each glyph of a frame
// takes. A glyph already in a slot keeps it; a new one goes to a slot whose
// contents are unknown, else to the one whose bitmap went longest unused, so
// that glyphs that come and go (a bar's partial cells, a blinking heart) stay
// uploaded. A slot that a glyph of the frame holds is never taken.
class GlyphSlots {
public:
    static constexpr int Count = 8;
    using Bitmap = std::array<std::uint8_t, 8>;

    struct Placement {
        // One entry for each bitmap asked for: its slot, or none when all
        // eight were taken before it (its cells show their stand-in).
        std::vector<std::optional<int>> slotOf;
        // The slots that now hold another bitmap, in slot order: the caller
        // uploads them before anything shows them.
        std::vector<int> uploads;
    };

    // Places a frame's distinct bitmaps, in the order given, and takes the
    // new ones as held from now on.
    Placement place(const std::vector<Bitmap> &bitmaps);
    const std::optional<Bitmap> &held(int slot) const
    {
        return m_slots.at(std::size_t(slot)).bitmap;
    }
    // Someone else may have written CGRAM: no slot's contents are known.
    void forget() { m_slots = {}; }

private:
    struct Slot {
        std::optional<Bitmap> bitmap;
        std::uint64_t lastUsed = 0;
    };
    std::array<Slot, Count> m_slots{};
    std::uint64_t m_placements = 0;
};
