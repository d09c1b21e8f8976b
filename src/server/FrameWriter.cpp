#include "server/FrameWriter.h"

#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "text/RomTextMap.h"

#include <QString>

#include <algorithm>

namespace {

// What Clear Display fills DDRAM with.
constexpr std::uint8_t Blank = 0x20;
// Codes below this show a CGRAM slot (8 to 15 the same eight again).
constexpr std::uint8_t FirstRomCode = 0x10;
// A frame's bytes are paced as a text's characters are. At a delay of 0 a
// text shows what the module misses; a client's screen must not lose any,
// so there the cycles wait out the module's busy time instead.
Pauses framePauses(const LcdLink &link)
{
    return link.DelayMs() > 0 ? PauseAfterByte : NoPause;
}

// The last address of a line in two-line mode. The counter goes on at the
// other line's start from there, but only in two-line mode: the next cell
// gets its address.
bool endsLine(int address)
{
    return address == 0x27 || address == 0x67;
}

// Only five dots of a row exist; the bits above must not make two equal
// pictures differ.
GlyphSlots::Bitmap dotsOf(const FrameCell &cell)
{
    GlyphSlots::Bitmap dots = cell.glyph;
    for (std::uint8_t &row : dots)
        row &= 0x1F;
    return dots;
}

} // namespace

FrameWriter::FrameWriter(LcdLink &link)
    : m_link(link)
{}

FrameWriter::Written FrameWriter::show(const Frame &frame)
{
    if (m_link.busy() || m_link.ending().raised())
        return {};
    const PanelGeometry::DisplayType type = m_link.display().type();
    const bool starting = m_fresh || type != m_type;
    if (starting)
        layOut(type);
    const Plan plan = planFor(frame);
    m_link.setBacklight(frame.backlight);
    // Most frames change nothing: those are no activity, and the windows
    // hear nothing of them.
    if (!starting && !needsWriting(frame, plan))
        return {};

    const LcdLink::Activity serving(m_link, LinkActivity::Serving);
    m_bytes = 0;
    if (starting)
        clear();
    keepEntryMode();
    std::vector<bool> slotRewritten(GlyphSlots::Count);
    for (const int slot : plan.uploads) {
        upload(slot, *m_slots.held(slot));
        slotRewritten[std::size_t(slot)] = true;
    }
    // A cursor that goes away goes before the cells are written, one that
    // comes after them, so that it is never seen running along them.
    const std::uint8_t control = wantedControl(frame);
    if (control == Instruction::DisplayOnBit && control != m_link.displayControlBits())
        instruction(Instruction::code(Instruction::Kind::DisplayControl) | control);

    int changed = 0;
    for (const int cell : m_byAddress) {
        const std::uint8_t code = plan.codes[std::size_t(cell)];
        if (code != m_shown[std::size_t(cell)]) {
            writeCell(m_addresses[std::size_t(cell)], code);
            m_shown[std::size_t(cell)] = code;
            ++changed;
        } else if (code < GlyphSlots::Count && slotRewritten[code]) {
            // The cell holds the code already; the slot's new bitmap is
            // the frame's picture there.
            ++changed;
        }
    }
    showCursor(frame);
    return {m_bytes, changed};
}

bool FrameWriter::needsWriting(const Frame &frame, const Plan &plan) const
{
    const DisplayModel &model = m_link.display();
    if (!model.increments() || model.shiftsDisplay() || !plan.uploads.empty() ||
        plan.codes != m_shown)
        return true;
    const std::uint8_t control = wantedControl(frame);
    if (control != m_link.displayControlBits())
        return true;
    return control != Instruction::DisplayOnBit &&
           m_counter != Counter{false, cursorAddress(frame)};
}

void FrameWriter::layOut(PanelGeometry::DisplayType type)
{
    m_type = type;
    m_addresses.clear();
    m_byAddress.clear();
    for (int row = 0; row < type.rows; ++row) {
        for (int column = 0; column < type.columns; ++column) {
            const int address = PanelGeometry::cellAddress(type, row, column, 0, true);
            if (address >= 0)
                m_byAddress.push_back(int(m_addresses.size()));
            m_addresses.push_back(address);
        }
    }
    std::stable_sort(m_byAddress.begin(), m_byAddress.end(), [this](int a, int b) {
        return m_addresses[std::size_t(a)] < m_addresses[std::size_t(b)];
    });
    // What the clear leaves.
    m_shown.assign(m_addresses.size(), Blank);
    m_slots.forget();
}

void FrameWriter::clear()
{
    // Also undoes a display shift and sets the address counting up again.
    instruction(Instruction::clearDisplay());
    m_counter = Counter{false, 0};
    m_fresh = false;
}

void FrameWriter::keepEntryMode()
{
    const DisplayModel &model = m_link.display();
    if (!model.increments() || model.shiftsDisplay())
        instruction(Instruction::entryModeSet(true, false));
}

FrameWriter::Plan FrameWriter::planFor(const Frame &frame)
{
    const auto inFrame = [&frame](int row, int column) {
        return row < frame.rows && column < frame.columns;
    };
    std::vector<GlyphSlots::Bitmap> bitmaps;
    std::vector<int> glyphOf(m_addresses.size(), -1);
    for (int row = 0; row < m_type.rows; ++row) {
        for (int column = 0; column < m_type.columns; ++column) {
            if (!inFrame(row, column) || !frame.at(row, column).hasGlyph)
                continue;
            const GlyphSlots::Bitmap dots = dotsOf(frame.at(row, column));
            auto found = std::find(bitmaps.begin(), bitmaps.end(), dots);
            if (found == bitmaps.end())
                found = bitmaps.insert(bitmaps.end(), dots);
            glyphOf[std::size_t(row * m_type.columns + column)] = int(found - bitmaps.begin());
        }
    }
    const GlyphSlots::Placement placement = m_slots.place(bitmaps);

    Plan plan{std::vector<std::uint8_t>(m_addresses.size()), placement.uploads};
    std::vector<std::uint8_t> &codes = plan.codes;
    for (int row = 0; row < m_type.rows; ++row) {
        for (int column = 0; column < m_type.columns; ++column) {
            const std::size_t cell = std::size_t(row * m_type.columns + column);
            if (!inFrame(row, column)) {
                codes[cell] = romCode(U' ');
                continue;
            }
            const int glyph = glyphOf[cell];
            if (glyph >= 0 && placement.slotOf[std::size_t(glyph)])
                codes[cell] = std::uint8_t(*placement.slotOf[std::size_t(glyph)]);
            else
                codes[cell] = romCode(frame.at(row, column).character);
        }
    }
    return plan;
}

void FrameWriter::upload(int slot, const GlyphSlots::Bitmap &bitmap)
{
    const int address = slot * 8;
    if (m_counter != Counter{true, address})
        instruction(Instruction::setCgramAddress(address));
    for (const std::uint8_t row : bitmap)
        data(row);
    m_counter = Counter{true, (address + 8) % 64};
}

void FrameWriter::writeCell(int address, std::uint8_t code)
{
    if (m_counter != Counter{false, address})
        instruction(Instruction::setDdramAddress(address));
    data(code);
    m_counter = endsLine(address) ? std::nullopt : std::optional(Counter{false, address + 1});
}

std::uint8_t FrameWriter::wantedControl(const Frame &frame) const
{
    std::uint8_t bits = Instruction::DisplayOnBit;
    const bool onModule = frame.cursorRow >= 0 && frame.cursorRow < m_type.rows &&
                          frame.cursorColumn >= 0 && frame.cursorColumn < m_type.columns;
    if (onModule && frame.cursor == Frame::Cursor::Underline)
        bits |= Instruction::CursorOnBit;
    // The controller's blinking block, without the underline beneath it.
    if (onModule && frame.cursor == Frame::Cursor::Block)
        bits |= Instruction::BlinkOnBit;
    return bits;
}

int FrameWriter::cursorAddress(const Frame &frame) const
{
    if (wantedControl(frame) == Instruction::DisplayOnBit)
        return -1;
    return m_addresses[std::size_t(frame.cursorRow * m_type.columns + frame.cursorColumn)];
}

void FrameWriter::showCursor(const Frame &frame)
{
    const std::uint8_t control = wantedControl(frame);
    if (control != m_link.displayControlBits())
        instruction(Instruction::code(Instruction::Kind::DisplayControl) | control);
    const int address = cursorAddress(frame);
    if (address < 0 || m_counter == Counter{false, address})
        return;
    instruction(Instruction::setDdramAddress(address));
    m_counter = Counter{false, address};
}

std::uint8_t FrameWriter::romCode(char32_t character)
{
    const CharacterRom::Variant rom = m_link.rom();
    if (m_codesRom != rom) {
        m_codes.clear();
        m_codesRom = rom;
    }
    if (const auto known = m_codes.constFind(character); known != m_codes.cend())
        return *known;
    // The first code of a decomposition: a cell has room for one.
    std::uint8_t code = CharacterRom::Substitute;
    const RomText text = RomTextMap::of(rom).encode(QString::fromUcs4(&character, 1));
    for (const LcdText::Unit &unit : text.lcdText.units()) {
        if (unit.isCharacter) {
            code = unit.value;
            break;
        }
    }
    if (code < FirstRomCode)
        code = CharacterRom::Substitute;
    m_codes.insert(character, code);
    return code;
}

void FrameWriter::instruction(std::uint8_t byte)
{
    m_link.cycles(framePauses(m_link)).instruction(byte);
    ++m_bytes;
}

void FrameWriter::data(std::uint8_t byte)
{
    m_link.cycles(framePauses(m_link)).data(byte);
    ++m_bytes;
}
