/*
 * Turns the word lists of the screen and widget commands into values in a Screen or Widget. The
 * helpers write straight into the object they are given and return an error text, empty for
 * success. The two apply functions therefore hand them a copy and move it back only when the whole
 * list has passed. Numbers go through readInt(), which sets the ranges the renderer later relies
 * on, and texts through cellText(), which makes one cell of each character.
 */
#include "ScreenCommands.h"

#include <QHash>

#include <limits>

#include "ServerGlyphs.h"

namespace ScreenCommands {

namespace {

// Positions and sizes beyond any module, yet small enough that no sum of
// them overflows.
constexpr int MaxPosition = 255;
// A bar may run past the edge, where it is clipped; a length far past any
// module is a mistake.
constexpr int MaxBarLength = 8 * MaxPosition;
constexpr int MaxSpeed = 1000;
// Longer texts are cut: a scroller this long already takes minutes a turn.
constexpr qsizetype MaxText = 1024;

// The cut comes before the conversion, so an overlong text is not converted in full. It counts
// UTF-16 units: a character outside the basic plane takes two of them but gives one cell, so a cut
// text can end up shorter than MaxText.
std::u32string cellText(const QString &text)
{
    std::u32string cells;
    for (const char32_t c : text.left(MaxText).toUcs4()) {
        // Control characters would reach the module as CGRAM codes.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        // A space rather than nothing, so that the characters after it keep their columns.
        cells.push_back(control ? U' ' : c);
    }
    return cells.substr(0, MaxText);
}

// Reads the integer word at `index` into value, within [low, high].
QString readInt(const QStringList &words, qsizetype index, int low, int high, int &value,
                const char *what)
{
    // The caller has checked that the word exists. On either error below, value keeps what it had.
    const std::optional<int> read = integer(words.at(index));
    // Giving arg() both texts at once fills them in a single pass, so a %1 or %2 in the client's
    // word comes back as written.
    if (!read)
        return QStringLiteral("%1 is not a number: %2").arg(QLatin1String(what), words.at(index));
    if (*read < low || *read > high)
        return QStringLiteral("%1 out of range (%2 to %3): %4")
            .arg(QLatin1String(what))
            .arg(low)
            .arg(high)
            .arg(*read);
    value = *read;
    return {};
}

std::optional<Priority> priority(const QString &word)
{
    static const QHash<QString, Priority> names = {
        {QStringLiteral("hidden"), Priority::Hidden},
        {QStringLiteral("background"), Priority::Background},
        {QStringLiteral("info"), Priority::Info},
        {QStringLiteral("foreground"), Priority::Foreground},
        {QStringLiteral("alert"), Priority::Alert},
        {QStringLiteral("input"), Priority::Input},
    };
    if (const auto found = names.constFind(word.toLower()); found != names.constEnd())
        return *found;
    // Older clients give a number, lower meaning more important.
    const std::optional<int> number = integer(word);
    // Only the names reach Hidden, Alert and Input. By number, 1 to 64 is Foreground, 65 to 192
    // Info and 193 upwards Background; 0 and negative numbers are refused like an unknown word.
    if (!number || *number < 1)
        return std::nullopt;
    if (*number <= 64)
        return Priority::Foreground;
    if (*number <= 192)
        return Priority::Info;
    return Priority::Background;
}

// Applies one option, whose value is the word at index `at`; the caller makes sure there is one.
// Option names must match exactly, case included.
QString applyOption(Screen &s, const QString &option, const QStringList &words, qsizetype at)
{
    const QString &value = words.at(at);
    if (option == u"-name") {
        s.name = value;
    } else if (option == u"-wid") {
        // 0, which a Screen takes as the module's own size, is refused here.
        return readInt(words, at, 1, MaxPosition, s.width, "Width");
    } else if (option == u"-hgt") {
        return readInt(words, at, 1, MaxPosition, s.height, "Height");
    } else if (option == u"-priority") {
        const std::optional<Priority> p = priority(value);
        if (!p)
            return QStringLiteral("Unknown priority: %1").arg(value);
        s.priority = *p;
    } else if (option == u"-duration") {
        return readInt(words, at, 1, std::numeric_limits<int>::max(), s.duration, "Duration");
    } else if (option == u"-timeout") {
        // The whole int range is allowed because a negative timeout has a meaning of its own:
        // none.
        return readInt(words, at, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                       s.timeoutLeft, "Timeout");
    } else if (option == u"-heartbeat") {
        static const QHash<QString, Heartbeat> modes = {{QStringLiteral("on"), Heartbeat::On},
                                                        {QStringLiteral("off"), Heartbeat::Off},
                                                        {QStringLiteral("open"), Heartbeat::Open}};
        // Tested before value(), which would quietly give Open, the enum's zero value, for a word
        // it does not know.
        if (!modes.contains(value))
            return QStringLiteral("Heartbeat is on, off or open: %1").arg(value);
        s.heartbeat = modes.value(value);
    } else if (option == u"-backlight") {
        static const QHash<QString, Backlight> modes = {
            {QStringLiteral("on"), Backlight::On},
            {QStringLiteral("off"), Backlight::Off},
            {QStringLiteral("open"), Backlight::Open},
            {QStringLiteral("blink"), Backlight::Blink},
            {QStringLiteral("flash"), Backlight::Flash}};
        // Toggle knows two outcomes: Off becomes On, and anything else, Open and Blink included,
        // becomes Off. It sees the effect of earlier options in the same list, so off followed by
        // toggle ends as On.
        if (value == u"toggle")
            s.backlight = s.backlight == Backlight::Off ? Backlight::On : Backlight::Off;
        else if (modes.contains(value))
            s.backlight = modes.value(value);
        else
            return QStringLiteral("Backlight is on, off, open, toggle, blink or flash: %1")
                .arg(value);
    } else if (option == u"-cursor") {
        static const QHash<QString, Frame::Cursor> modes = {
            {QStringLiteral("off"), Frame::Cursor::Off},
            {QStringLiteral("on"), Frame::Cursor::Block},
            {QStringLiteral("block"), Frame::Cursor::Block},
            {QStringLiteral("under"), Frame::Cursor::Underline}};
        if (!modes.contains(value))
            return QStringLiteral("Cursor is off, on, under or block: %1").arg(value);
        s.cursor = modes.value(value);
    } else if (option == u"-cursor_x") {
        // The module's size is not known here. A position beyond it is accepted, and render() then
        // leaves the cursor out.
        return readInt(words, at, 1, MaxPosition, s.cursorX, "Cursor column");
    } else if (option == u"-cursor_y") {
        return readInt(words, at, 1, MaxPosition, s.cursorY, "Cursor row");
    } else {
        return QStringLiteral("Unknown screen option: %1").arg(option);
    }
    return {};
}

// The common "x y" or "left top right bottom" of a widget.
QString readBox(const QStringList &a, Widget &w, bool withCorner)
{
    // The corner comes last because left and top are the lower limits of right and bottom. "5 1 4
    // 1" fails with a right column out of range (5 to 255). A box is thus at least one cell wide
    // and high, and the scroller's division by its width depends on that.
    QString error = readInt(a, 0, 1, MaxPosition, w.left, "Column");
    if (error.isEmpty())
        error = readInt(a, 1, 1, MaxPosition, w.top, "Row");
    if (error.isEmpty() && withCorner)
        error = readInt(a, 2, w.left, MaxPosition, w.right, "Right column");
    if (error.isEmpty() && withCorner)
        error = readInt(a, 3, w.top, MaxPosition, w.bottom, "Bottom row");
    return error;
}

QString readDirection(const QString &word, const char *allowed, Widget &w)
{
    // The size test comes first, so that an empty word never reaches at(0).
    if (word.size() != 1 || !QByteArray(allowed).contains(char(word.at(0).unicode())))
        return QStringLiteral("Direction is one of %1: %2").arg(QLatin1String(allowed), word);
    w.direction = char(word.at(0).unicode());
    return {};
}

// applyWidgetArguments() compares the list with this count, and that check alone keeps the at()
// calls of parseWidget() in range. A new argument must be added here, in usage() and in
// parseWidget() together: a scroller's 7 covers the indices 0 to 6.
qsizetype argumentCount(WidgetType type)
{
    switch (type) {
    case WidgetType::Title:
        return 1;
    case WidgetType::Num:
        return 2;
    case WidgetType::String:
    case WidgetType::HBar:
    case WidgetType::VBar:
    case WidgetType::Icon:
        return 3;
    case WidgetType::Scroller:
        return 7;
    case WidgetType::Frame:
        return 8;
    }
    return 0;
}

const char *usage(WidgetType type)
{
    switch (type) {
    case WidgetType::String:
        return "x y text";
    case WidgetType::Title:
        return "text";
    case WidgetType::HBar:
    case WidgetType::VBar:
        return "x y length";
    case WidgetType::Icon:
        return "x y icon";
    case WidgetType::Num:
        return "x digit";
    case WidgetType::Scroller:
        return "left top right bottom direction speed text";
    case WidgetType::Frame:
        return "left top right bottom width height direction speed";
    }
    return "";
}

// Needs exactly argumentCount(w.type) words. It may leave w half changed when it fails, and a text
// is stored even after a position error, so w has to be a copy that the caller can drop.
QString parseWidget(const QStringList &a, Widget &w)
{
    QString error;
    switch (w.type) {
    case WidgetType::String:
        error = readBox(a, w, false);
        w.text = cellText(a.at(2));
        break;
    case WidgetType::Title:
        w.text = cellText(a.at(0));
        break;
    case WidgetType::HBar:
    case WidgetType::VBar:
        error = readBox(a, w, false);
        // In dots, not cells. 0 is valid and draws nothing.
        if (error.isEmpty())
            error = readInt(a, 2, 0, MaxBarLength, w.value, "Length");
        break;
    case WidgetType::Icon:
        error = readBox(a, w, false);
        if (error.isEmpty()) {
            // Looked up once, here: the widget keeps the cell itself, so drawing needs no name and
            // cannot meet an unknown one.
            const std::optional<FrameCell> icon = ServerGlyphs::icon(a.at(2));
            if (!icon)
                return QStringLiteral("Unknown icon: %1").arg(a.at(2));
            w.icon = *icon;
        }
        break;
    case WidgetType::Num:
        // No row is read, as the digit is drawn from the top row of its container.
        error = readInt(a, 0, 1, MaxPosition, w.left, "Column");
        if (error.isEmpty())
            error = readInt(a, 1, 0, 10, w.value, "Digit");
        break;
    case WidgetType::Scroller:
        error = readBox(a, w, true);
        // Only a scroller may take m, the endless loop; a frame moves back and forth in one
        // direction.
        if (error.isEmpty())
            error = readDirection(a.at(4), "hvm", w);
        if (error.isEmpty())
            error = readInt(a, 5, -MaxSpeed, MaxSpeed, w.speed, "Speed");
        w.text = cellText(a.at(6));
        break;
    case WidgetType::Frame:
        error = readBox(a, w, true);
        // The inner area may be smaller than the box; the frame then has nothing to scroll and
        // stays still.
        if (error.isEmpty())
            error = readInt(a, 4, 1, MaxPosition, w.innerWidth, "Width");
        if (error.isEmpty())
            error = readInt(a, 5, 1, MaxPosition, w.innerHeight, "Height");
        if (error.isEmpty())
            error = readDirection(a.at(6), "hv", w);
        if (error.isEmpty())
            error = readInt(a, 7, -MaxSpeed, MaxSpeed, w.speed, "Speed");
        break;
    }
    return error;
}

} // namespace

std::optional<int> integer(const QString &word)
{
    bool ok = false;
    // With the base fixed at 10, "010" is ten and "0x10" is refused. A number too large for an int
    // fails as well, so it never arrives wrapped.
    const int value = word.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<WidgetType> widgetType(const QString &name)
{
    static const QHash<QString, WidgetType> types = {
        {QStringLiteral("string"), WidgetType::String},
        {QStringLiteral("title"), WidgetType::Title},
        {QStringLiteral("hbar"), WidgetType::HBar},
        {QStringLiteral("vbar"), WidgetType::VBar},
        {QStringLiteral("icon"), WidgetType::Icon},
        {QStringLiteral("num"), WidgetType::Num},
        {QStringLiteral("scroller"), WidgetType::Scroller},
        {QStringLiteral("frame"), WidgetType::Frame},
    };
    // Names are matched without regard to case.
    const auto found = types.constFind(name.toLower());
    return found == types.constEnd() ? std::nullopt : std::optional<WidgetType>(*found);
}

QString applyScreenOptions(Screen &screen, const QStringList &options)
{
    // The options go onto a copy, so an error in the third pair also drops the first two. They
    // apply from left to right, and of a repeated option the last one wins. An empty list succeeds
    // and changes nothing.
    Screen changed = screen;
    for (qsizetype i = 0; i < options.size(); i += 2) {
        // Only the option's place is tested for the dash, so a value may start with one, as in
        // "-timeout -1".
        if (!options.at(i).startsWith(u'-'))
            return QStringLiteral("Expected an option, not: %1").arg(options.at(i));
        // An odd list ends in an option without a value; reading i + 1 would run past the end.
        if (i + 1 == options.size())
            return QStringLiteral("Option %1 needs a value").arg(options.at(i));
        if (QString error = applyOption(changed, options.at(i), options, i + 1); !error.isEmpty())
            return error;
    }
    screen = std::move(changed);
    return {};
}

QString applyWidgetArguments(Widget &widget, const QStringList &arguments)
{
    if (arguments.size() != argumentCount(widget.type))
        return QStringLiteral("Usage: widget_set screen widget %1")
            .arg(QLatin1String(usage(widget.type)));
    Widget changed = widget;
    if (QString error = parseWidget(arguments, changed); !error.isEmpty())
        return error;
    // Set only on success: a widget whose first arguments were wrong stays undrawn, and one
    // already shown keeps its former look.
    changed.isSet = true;
    widget = std::move(changed);
    return {};
}

} // namespace ScreenCommands
