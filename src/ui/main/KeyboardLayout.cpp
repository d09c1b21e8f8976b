/*
 * Holds the keyboard as one constant table in grid units and answers three questions from it:
 * which character a key gives, which pixels it covers and which key lies next to it. Keys are
 * known by their index in the table, so the span handed out and the neighbour search must see the
 * same order. Nothing here changes at run time; the state of Shift and Caps is passed in by the
 * caller.
 */
#include "ui/main/KeyboardLayout.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using K = KeyboardKey;

// The fields are kind, name, plain and shifted character, row, column and width. Keys of one row
// must stay together and in order from left to right, because keyNeighbour() steps through
// neighbouring entries. The first four rows fill all 30 units without a gap, for example 13 * 2 +
// 4 in the top one; a changed width therefore means moving the keys after it. Keys that give no
// character hold 0 for both.
constexpr auto Keys = std::to_array<KeyboardKey>({
    {K::Character, "keyGrave", '`', '~', 0, 0, 2},
    {K::Character, "key1", '1', '!', 0, 2, 2},
    {K::Character, "key2", '2', '@', 0, 4, 2},
    {K::Character, "key3", '3', '#', 0, 6, 2},
    {K::Character, "key4", '4', '$', 0, 8, 2},
    {K::Character, "key5", '5', '%', 0, 10, 2},
    {K::Character, "key6", '6', '^', 0, 12, 2},
    {K::Character, "key7", '7', '&', 0, 14, 2},
    {K::Character, "key8", '8', '*', 0, 16, 2},
    {K::Character, "key9", '9', '(', 0, 18, 2},
    {K::Character, "key0", '0', ')', 0, 20, 2},
    {K::Character, "keyMinus", '-', '_', 0, 22, 2},
    {K::Character, "keyEquals", '=', '+', 0, 24, 2},
    {K::Backspace, "keyBackspace", 0, 0, 0, 26, 4},

    {K::Tab, "keyTab", 0, 0, 1, 0, 4},
    {K::Character, "keyQ", 'q', 'Q', 1, 4, 2},
    {K::Character, "keyW", 'w', 'W', 1, 6, 2},
    {K::Character, "keyE", 'e', 'E', 1, 8, 2},
    {K::Character, "keyR", 'r', 'R', 1, 10, 2},
    {K::Character, "keyT", 't', 'T', 1, 12, 2},
    {K::Character, "keyY", 'y', 'Y', 1, 14, 2},
    {K::Character, "keyU", 'u', 'U', 1, 16, 2},
    {K::Character, "keyI", 'i', 'I', 1, 18, 2},
    {K::Character, "keyO", 'o', 'O', 1, 20, 2},
    {K::Character, "keyP", 'p', 'P', 1, 22, 2},
    {K::Character, "keyLeftBracket", '[', '{', 1, 24, 2},
    {K::Character, "keyRightBracket", ']', '}', 1, 26, 2},
    {K::Character, "keyBackslash", '\\', '|', 1, 28, 2},

    {K::Caps, "keyCaps", 0, 0, 2, 0, 4},
    {K::Character, "keyA", 'a', 'A', 2, 4, 2},
    {K::Character, "keyS", 's', 'S', 2, 6, 2},
    {K::Character, "keyD", 'd', 'D', 2, 8, 2},
    {K::Character, "keyF", 'f', 'F', 2, 10, 2},
    {K::Character, "keyG", 'g', 'G', 2, 12, 2},
    {K::Character, "keyH", 'h', 'H', 2, 14, 2},
    {K::Character, "keyJ", 'j', 'J', 2, 16, 2},
    {K::Character, "keyK", 'k', 'K', 2, 18, 2},
    {K::Character, "keyL", 'l', 'L', 2, 20, 2},
    {K::Character, "keySemicolon", ';', ':', 2, 22, 2},
    {K::Character, "keyApostrophe", '\'', '"', 2, 24, 2},
    {K::Enter, "keyEnter", 0, 0, 2, 26, 4},

    {K::Shift, "keyShift", 0, 0, 3, 0, 5},
    {K::Character, "keyZ", 'z', 'Z', 3, 5, 2},
    {K::Character, "keyX", 'x', 'X', 3, 7, 2},
    {K::Character, "keyC", 'c', 'C', 3, 9, 2},
    {K::Character, "keyV", 'v', 'V', 3, 11, 2},
    {K::Character, "keyB", 'b', 'B', 3, 13, 2},
    {K::Character, "keyN", 'n', 'N', 3, 15, 2},
    {K::Character, "keyM", 'm', 'M', 3, 17, 2},
    {K::Character, "keyComma", ',', '<', 3, 19, 2},
    {K::Character, "keyPeriod", '.', '>', 3, 21, 2},
    {K::Character, "keySlash", '/', '?', 3, 23, 2},
    {K::Shift, "keyShiftRight", 0, 0, 3, 25, 5},

    // The space bar gives a space whatever Shift and Caps say.
    {K::Character, "keySpace", ' ', ' ', 4, 6, 18},
});

} // namespace

// The span points into a constant of static lifetime, so callers may keep it.
std::span<const KeyboardKey> keyboardKeys()
{
    return Keys;
}

// Comparing with != is an exclusive or: Shift and Caps together cancel out and give the plain
// character. Caps also acts on digits, so Caps alone turns 1 into an exclamation mark. For a key
// that is not a character the result is 0.
char keyCharacter(const KeyboardKey &key, bool shift, bool caps)
{
    return shift != caps ? key.shifted : key.plain;
}

// Rounds the edges, not the widths, so adjoining keys share one rounded edge and errors do not add
// up along a row. The + 1 lets the last key's gap fall outside the keyboard. At a width of 299 a
// unit is 10 pixels: key1, at column 2 and 2 wide, runs from 20 to 40 and gets a width of 19,
// leaving pixel 39 as the gap.
QRect keyRect(const KeyboardKey &key, QSize size)
{
    const double unit = double(size.width() + 1) / KeyboardUnits;
    const double rowHeight = double(size.height() + 1) / KeyboardRows;
    const int left = int(std::lround(key.column * unit));
    const int right = int(std::lround((key.column + key.width) * unit));
    const int top = int(std::lround(key.row * rowHeight));
    const int bottom = int(std::lround((key.row + 1) * rowHeight));
    return {left, top, right - left - 1, bottom - top - 1};
}

// The index must be less than the size of the table; it is not checked.
std::size_t keyNeighbour(std::size_t index, KeyStep step)
{
    const KeyboardKey &from = Keys[index];
    // The table lists each row from left to right.
    if (step == KeyStep::Left)
        return index > 0 && Keys[index - 1].row == from.row ? index - 1 : index;
    if (step == KeyStep::Right)
        return index + 1 < Keys.size() && Keys[index + 1].row == from.row ? index + 1 : index;
    // Above the top row this is -1 and below the bottom one 5. No key has such a row, so the
    // search finds nothing and the index comes back unchanged.
    const int row = from.row + (step == KeyStep::Up ? -1 : 1);
    // Twice the middle, so that it stays a whole number.
    const int middle = 2 * from.column + from.width;
    std::size_t nearest = index;
    int distance = 0;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        if (Keys[i].row != row)
            continue;
        const int d = std::abs(2 * Keys[i].column + Keys[i].width - middle);
        // While nearest still equals index nothing has been found, since the starting key is in
        // another row and cannot be a candidate. The strict comparison keeps the earlier, left key
        // on a tie: going up from the space bar, with a doubled middle of 30, B at 28 and N at 32
        // are equally near, and B wins.
        if (nearest == index || d < distance) {
            nearest = i;
            distance = d;
        }
    }
    return nearest;
}
