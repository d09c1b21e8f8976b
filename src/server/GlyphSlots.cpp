/*
 * Matches a frame's bitmaps to CGRAM slots in two passes, reuse first and eviction second, with
 * the taken marks of the first binding the second. The placement counter then stamps the slots in
 * use, and later evictions go by those stamps.
 */
#include "server/GlyphSlots.h"

#include <algorithm>
#include <tuple>

GlyphSlots::Placement GlyphSlots::place(const std::vector<Bitmap> &bitmaps)
{
    ++m_placements;
    Placement placement;
    placement.slotOf.resize(bitmaps.size());
    std::array<bool, Count> taken{};
    // First what is there already, so that no upload evicts a bitmap that
    // this frame shows.
    for (std::size_t index = 0; index < bitmaps.size(); ++index) {
        for (int slot = 0; slot < Count; ++slot) {
            // A slot serves one entry only, so a bitmap listed twice would use up two slots; the
            // list has to be distinct.
            if (!taken[std::size_t(slot)] && m_slots[std::size_t(slot)].bitmap == bitmaps[index]) {
                taken[std::size_t(slot)] = true;
                placement.slotOf[index] = slot;
                break;
            }
        }
    }
    // Unknown slots sort before every held one, then the longest unused.
    const auto evictionOrder = [this](int slot) {
        const Slot &held = m_slots[std::size_t(slot)];
        return std::tuple(held.bitmap.has_value(), held.lastUsed, slot);
    };
    for (std::size_t index = 0; index < bitmaps.size(); ++index) {
        if (placement.slotOf[index])
            continue;
        std::optional<int> chosen;
        for (int slot = 0; slot < Count; ++slot) {
            if (!taken[std::size_t(slot)] &&
                (!chosen || evictionOrder(slot) < evictionOrder(*chosen)))
                chosen = slot;
        }
        // No slot is left for the later entries either: those the first pass did not match keep an
        // empty slotOf.
        if (!chosen)
            break;
        taken[std::size_t(*chosen)] = true;
        placement.slotOf[index] = chosen;
        m_slots[std::size_t(*chosen)].bitmap = bitmaps[index];
        placement.uploads.push_back(*chosen);
    }
    for (int slot = 0; slot < Count; ++slot) {
        if (taken[std::size_t(slot)])
            m_slots[std::size_t(slot)].lastUsed = m_placements;
    }
    std::sort(placement.uploads.begin(), placement.uploads.end());
    return placement;
}
