/*
 * Draws a screen's widgets into a new frame from the model and the tick counts alone. Nothing is
 * kept between calls: each scroll position is worked out afresh from the ticks. render() makes a
 * canvas of the module's size, and Painter draws the widgets on it in order, going into each frame
 * widget with a moved and narrower canvas. All widget cells pass through Canvas::put(), which does
 * the clipping. The heart and the cursor come after the widgets.
 */
#include "ScreenRenderer.h"

#include "ServerGlyphs.h"

#include <QString>

#include <algorithm>

namespace ScreenRenderer {

namespace {

// Steps a title too long for its bar takes: one every half second.
constexpr int TitleSpeed = 4;
// The heartbeat beats once a second on the server's clock.
constexpr quint64 HeartbeatHalfPeriod = 4;

// How many steps a scroller has made. At tick 10, speed 4 gives 2 steps and speed -3 gives 30.
// Speed 0 takes the multiplication, so it gives 0 and never divides.
quint64 steps(quint64 ticks, int speed)
{
    if (speed > 0)
        return ticks / quint64(speed);
    return ticks * quint64(-speed);
}

// A widget container's view into the frame: the screen, or a frame widget's
// inner area moved by its scrolling and cut to what its box shows.
struct Canvas {
    Frame &frame;
    // Where the canvas's own row 0 and column 0 fall in the frame; negative when scrolling has
    // moved them off its edge.
    int originRow = 0;
    int originColumn = 0;
    int width = 0;
    int height = 0;
    // Of the frame, the rows and columns this canvas may draw on.
    int clipTop = 0;
    int clipLeft = 0;
    // The ends are exclusive. Left at 0 they let nothing through, so whoever builds a canvas must
    // set them.
    int clipBottom = 0;
    int clipRight = 0;

    void put(int row, int column, const FrameCell &cell) const
    {
        // First the canvas's own size, in its own coordinates, then the clip, in the frame's.
        if (row < 0 || column < 0 || row >= height || column >= width)
            return;
        const int r = originRow + row;
        const int c = originColumn + column;
        // The clip must stay inside the frame, as it guards the access below. render() starts it
        // at the module's size and nested frames only narrow it.
        if (r < clipTop || r >= clipBottom || c < clipLeft || c >= clipRight)
            return;
        frame.at(r, c) = cell;
    }

    void text(int row, int column, std::u32string_view text) const
    {
        for (std::size_t i = 0; i < text.size() && column + int(i) < width; ++i)
            put(row, column + int(i), ServerGlyphs::plain(text[i]));
    }
};

struct Painter {
    const Screen &screen;
    // The module's height, not the canvas's: it picks the size of the big digits even inside a
    // frame widget.
    int moduleRows;
    quint64 ticks;

    // Draws the widgets whose container is frameId, the empty id being the screen itself; later
    // ones cover earlier ones. It calls itself through frame(), so the containers must not form a
    // loop.
    void drawContainer(const Canvas &canvas, const QString &frameId) const
    {
        for (const Widget &w : screen.widgets)
            if (w.isSet && w.frame == frameId)
                draw(canvas, w);
    }

    void draw(const Canvas &canvas, const Widget &w) const
    {
        // From the protocol's count from 1 to the canvas's count from 0.
        const int row = w.top - 1;
        const int column = w.left - 1;
        switch (w.type) {
        case WidgetType::String:
            canvas.text(row, column, w.text);
            break;
        case WidgetType::Title:
            title(canvas, w.text);
            break;
        case WidgetType::HBar:
            // A cell is five dots wide: length 13 gives two full blocks and a part of 3 in the
            // third cell.
            for (int i = 0; i < w.value / 5; ++i)
                canvas.put(row, column + i, ServerGlyphs::plain(ServerGlyphs::Block));
            if (w.value % 5)
                canvas.put(row, column + w.value / 5, ServerGlyphs::hbarPart(w.value % 5));
            break;
        case WidgetType::VBar:
            // Eight dots a cell, growing upwards from the widget's row: length 20 fills that row
            // and the one above, with a part of 4 over them.
            for (int i = 0; i < w.value / 8; ++i)
                canvas.put(row - i, column, ServerGlyphs::plain(ServerGlyphs::Block));
            if (w.value % 8)
                canvas.put(row - w.value / 8, column, ServerGlyphs::vbarPart(w.value % 8));
            break;
        case WidgetType::Icon:
            canvas.put(row, column, w.icon);
            break;
        case WidgetType::Num:
            number(canvas, column, w.value);
            break;
        case WidgetType::Scroller:
            scroller(canvas, w);
            break;
        case WidgetType::Frame:
            frame(canvas, w);
            break;
        }
    }

    void title(const Canvas &canvas, const std::u32string &text) const
    {
        // ██ Title ███████ ; too narrow a screen for the bar gets the text.
        const int bar = canvas.width >= 6 ? 2 : 0;
        const int room = canvas.width - 2 * bar;
        const int length = int(text.size());
        const int offset = bounce(ticks, TitleSpeed, length - room);
        // The whole row is filled first, then the spaces and the text are cut into it. With 20
        // columns and a title of 5, the text takes columns 3 to 7, the spaces 2 and 8, and the
        // blocks the rest.
        for (int c = 0; c < canvas.width; ++c)
            canvas.put(0, c, ServerGlyphs::plain(bar ? ServerGlyphs::Block : U' '));
        if (bar)
            canvas.put(0, bar, ServerGlyphs::plain(U' '));
        const int shown = std::min(length, room);
        const int start = bar ? bar + 1 : 0;
        canvas.text(0, start,
                    std::u32string_view(text).substr(std::size_t(offset), std::size_t(shown)));
        if (bar)
            canvas.put(0, start + shown, ServerGlyphs::plain(U' '));
    }

    void number(const Canvas &canvas, int column, int digit) const
    {
        if (moduleRows < 2) {
            canvas.put(0, column, ServerGlyphs::plain(digit == 10 ? U':' : char32_t(U'0' + digit)));
            return;
        }
        // A module of three rows gets the two-row digits.
        const int rows = moduleRows >= 4 ? 4 : 2;
        // One string for each row, a character for each cell; its closing null ends the row.
        const char *const *parts = ServerGlyphs::bigDigit(digit, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; parts[r][c]; ++c)
                canvas.put(r, column + c, ServerGlyphs::bigDigitPart(parts[r][c]));
    }

    void scroller(const Canvas &canvas, const Widget &w) const
    {
        const int width = w.right - w.left + 1;
        const int height = w.bottom - w.top + 1;
        const std::u32string_view text = w.text;
        const int length = int(text.size());
        const quint64 step = steps(ticks, w.speed);
        Canvas box = canvas;
        // The right column counts from 1 and belongs to the box, so the same number is the
        // exclusive end when counting from 0.
        box.width = std::min(canvas.width, w.right);
        if (w.direction == 'h') {
            const int offset = bounce(ticks, w.speed, length - width);
            box.text(w.top - 1, w.left - 1, text.substr(std::size_t(offset), std::size_t(width)));
        } else if (w.direction == 'm') {
            // Returning here leaves what earlier widgets drew, where the loop below would cover it
            // with spaces.
            if (text.empty())
                return;
            std::u32string loop(text);
            // At least one space parts the text's end from its next start, and a short text is
            // padded to the box so that it shows once: 3 characters in a box of 8 loop over 8
            // cells, 8 characters over 9.
            loop.resize(std::max(loop.size() + 1, std::size_t(width)), U' ');
            for (int i = 0; i < width; ++i)
                box.put(w.top - 1, w.left - 1 + i,
                        ServerGlyphs::plain(loop[(step + quint64(i)) % loop.size()]));
        } else {
            // Rounded up, and broken by cells, not words: 20 characters in a width of 8 make 3
            // lines. With a height of 2, first moves between 0 and 1, so no substr() starts past
            // the text's end.
            const int lines = (length + width - 1) / width;
            const int first = bounce(ticks, w.speed, lines - height);
            for (int line = 0; line < std::min(lines, height); ++line)
                box.text(w.top - 1 + line, w.left - 1,
                         text.substr(std::size_t((first + line) * width), std::size_t(width)));
        }
    }

    void frame(const Canvas &canvas, const Widget &w) const
    {
        const int shownWidth = w.right - w.left + 1;
        const int shownHeight = w.bottom - w.top + 1;
        const bool vertical = w.direction == 'v';
        const int offset = bounce(
            ticks, w.speed, vertical ? w.innerHeight - shownHeight : w.innerWidth - shownWidth);
        const int top = canvas.originRow + w.top - 1;
        const int left = canvas.originColumn + w.left - 1;
        Canvas inner{canvas.frame};
        // Scrolling moves the origin while the clip stays with the box. For a box of 10 columns at
        // the left edge and an inner width of 15, the origin goes from 0 to -5 and back.
        inner.originRow = top - (vertical ? offset : 0);
        inner.originColumn = left - (vertical ? 0 : offset);
        inner.width = w.innerWidth;
        inner.height = w.innerHeight;
        // What the box shows, within what the container shows.
        inner.clipTop = std::max({canvas.clipTop, top, canvas.originRow});
        inner.clipLeft = std::max({canvas.clipLeft, left, canvas.originColumn});
        // If box and container do not overlap, the end falls at or before the start and put()
        // draws nothing.
        inner.clipBottom =
            std::min({canvas.clipBottom, top + shownHeight, canvas.originRow + canvas.height});
        inner.clipRight =
            std::min({canvas.clipRight, left + shownWidth, canvas.originColumn + canvas.width});
        drawContainer(inner, w.id);
    }
};

// The first of the texts that fits, else the last one cut.
std::u32string fit(std::initializer_list<QString> texts, int width)
{
    // Expects the texts from longest to shortest, and at least one of them.
    for (const QString &text : texts)
        if (text.size() <= width)
            return text.toStdU32String();
    return std::data(texts)[texts.size() - 1].left(width).toStdU32String();
}

} // namespace

// A position that runs from 0 to extra and back, never outside that range. With extra 4 a round is
// 8 steps: 0 1 2 3 4 3 2 1. When everything fits, extra is 0 or less and the position stays 0.
int bounce(quint64 ticks, int speed, int extra)
{
    if (extra <= 0)
        return 0;
    const quint64 round = 2 * quint64(extra);
    // The remainder is taken before the conversion, so a large tick count still fits an int.
    const auto at = int(steps(ticks, speed) % round);
    return at <= extra ? at : int(round) - at;
}

Frame render(const Screen &screen, PanelGeometry::DisplayType size, quint64 screenTicks,
             quint64 serverTicks)
{
    Frame frame(size.rows, size.columns);
    Canvas canvas{frame};
    // A client's size can make the screen smaller than the module, never larger.
    canvas.width = screen.width > 0 ? std::min(screen.width, size.columns) : size.columns;
    canvas.height = screen.height > 0 ? std::min(screen.height, size.rows) : size.rows;
    canvas.clipBottom = size.rows;
    canvas.clipRight = size.columns;
    Painter{screen, size.rows, screenTicks}.drawContainer(canvas, QString());

    // Open shows the heart too; only Off hides it. It replaces whatever a widget drew in the top
    // right cell.
    if (screen.heartbeat != Heartbeat::Off && size.columns > 0) {
        const bool filled = (serverTicks / HeartbeatHalfPeriod) % 2 == 0;
        frame.at(0, size.columns - 1) = ServerGlyphs::heart(filled);
    }
    // Only the upper limits need a test, as the options accept no position below 1.
    if (screen.cursor != Frame::Cursor::Off && screen.cursorY <= size.rows &&
        screen.cursorX <= size.columns) {
        frame.cursor = screen.cursor;
        frame.cursorRow = screen.cursorY - 1;
        frame.cursorColumn = screen.cursorX - 1;
    }
    return frame;
}

Frame serverScreen(PanelGeometry::DisplayType size, int clients, int screens)
{
    Frame frame(size.rows, size.columns);
    // With 3 clients and 5 screens the second line's texts are 22, 19 and 11 characters long at
    // first, so 20 columns get the second and 16 the third.
    const std::u32string lines[2] = {
        fit({QStringLiteral("Tavelo display server"), QStringLiteral("Tavelo server"),
             QStringLiteral("Tavelo")},
            size.columns),
        fit({QStringLiteral("Clients: %1  Screens: %2").arg(clients).arg(screens),
             QStringLiteral("Clients:%1 Screens:%2").arg(clients).arg(screens),
             QStringLiteral("Cli:%1 Scr:%2").arg(clients).arg(screens),
             QStringLiteral("C%1 S%2").arg(clients).arg(screens)},
            size.columns),
    };
    // A module of one row shows only the first line, without the counts.
    for (int row = 0; row < std::min(size.rows, 2); ++row)
        for (std::size_t c = 0; c < lines[row].size(); ++c)
            frame.at(row, int(c)) = ServerGlyphs::plain(lines[row][c]);
    return frame;
}

} // namespace ScreenRenderer
