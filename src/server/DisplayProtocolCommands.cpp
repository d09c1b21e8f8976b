/*
 * Turns the split words of one client line into the text of the answer. execute() picks the
 * handler by the first word and passes it the rest; until the client has said hello, every other
 * command is refused. The handlers look up screens and widgets inside the Client they are given,
 * so one client cannot name another's, and they leave by an early return at the first bad word.
 * What clients share here is small: reserved keys are compared over all of m_clients, and new
 * screens draw their order from one counter. A change to a name or the addition of a screen is
 * signalled as well as answered.
 */
#include "DisplayProtocol.h"

#include "ScreenCommands.h"

// The commands one client sends: each checks its words in full and answers
// with what changed or why nothing did.

namespace {

QString huh(const QString &reason)
{
    return QStringLiteral("huh? ") + reason;
}

const QString Success = QStringLiteral("success");

// Words must match exactly; any other gives nullopt. Only toggle looks at the current mode: Off
// becomes On, and everything else, Open, Blink and Flash included, becomes Off. Toggling twice
// from Blink therefore ends at On, not back at Blink.
std::optional<Backlight> backlightMode(const QString &word, Backlight current)
{
    if (word == u"on")
        return Backlight::On;
    if (word == u"off")
        return Backlight::Off;
    if (word == u"open")
        return Backlight::Open;
    if (word == u"blink")
        return Backlight::Blink;
    if (word == u"flash")
        return Backlight::Flash;
    if (word == u"toggle")
        return current == Backlight::Off ? Backlight::On : Backlight::Off;
    return std::nullopt;
}

} // namespace

// The list must hold at least one word, since first() has no answer for an empty one. Arguments
// are counted and checked by the handlers, not here.
DisplayProtocol::Answer DisplayProtocol::execute(ClientId id, Client &client,
                                                 const QStringList &words)
{
    const QString &command = words.first();
    const QStringList args = words.mid(1);
    if (command == u"hello") {
        client.greeted = true;
        return hello();
    }
    // This test has to stay below hello, which is the one way past it, and above all the rest:
    // even noop and bye are refused before the greeting.
    if (!client.greeted)
        return huh(QStringLiteral("Say hello first"));
    if (command == u"client_set")
        return clientSet(client, args);
    if (command == u"client_add_key" || command == u"key_add")
        return addKeys(id, client, args);
    if (command == u"client_del_key" || command == u"key_del")
        return deleteKeys(client, args);
    if (command == u"screen_add")
        return screenAdd(client, args);
    if (command == u"screen_del")
        return screenDel(client, args);
    if (command == u"screen_set")
        return screenSet(client, args);
    if (command == u"screen_add_key" || command == u"screen_del_key")
        return screenKeys(client, args, command == u"screen_add_key");
    if (command == u"widget_add")
        return widgetAdd(client, args);
    if (command == u"widget_set")
        return widgetSet(client, args);
    if (command == u"widget_del")
        return widgetDel(client, args);
    // A menu_ name that is not in the list, say menu_foo, falls through the tests below and ends
    // as an invalid command.
    if (command.startsWith(u"menu_")) {
        static const QStringList menuCommands = {
            QStringLiteral("menu_add_item"), QStringLiteral("menu_del_item"),
            QStringLiteral("menu_set_item"), QStringLiteral("menu_goto"),
            QStringLiteral("menu_set_main")};
        // No menus are offered. Clients build theirs at start-up and stop
        // at an error, so the items are taken and never shown; no
        // menuevent will come.
        if (menuCommands.contains(command))
            return Success;
    }
    if (command == u"backlight")
        return backlight(client, args);
    if (command == u"output")
        return output(args);
    if (command == u"info")
        return m_info;
    if (command == u"noop")
        // The word keep-alive clients wait for.
        return QStringLiteral("noop complete");
    // The number is checked for its form only: "sleep 5" is answered at once, with no wait.
    if (command == u"sleep") {
        // Other clients' screens must go on turning; nothing sleeps here.
        if (args.size() != 1 || !ScreenCommands::integer(args.first()))
            return huh(QStringLiteral("Usage: sleep seconds"));
        return Success;
    }
    if (command == u"bye") {
        // Set before the signal, because the server closes the connection from its slot and that
        // can lead to removeClient(). The client reference may be gone after the emit, so nothing
        // below may use it.
        client.leaving = true;
        emit closeClient(id);
        return {};
    }
    return huh(QStringLiteral("Invalid command: %1").arg(command));
}

DisplayProtocol::Answer DisplayProtocol::hello()
{
    // Clients read the size from this very wording.
    return QStringLiteral("connect LCDproc 0.5.9 protocol 0.3 lcd wid %1 hgt %2 cellwid 5 "
                          "cellhgt 8")
        .arg(m_size.columns)
        .arg(m_size.rows);
}

// Exactly one option pair is taken. The signal goes out even when the new name equals the old one.
DisplayProtocol::Answer DisplayProtocol::clientSet(Client &client, const QStringList &args)
{
    if (args.size() != 2 || args.first() != u"-name")
        return huh(QStringLiteral("Usage: client_set -name name"));
    client.name = args.at(1);
    emit clientsChanged();
    return Success;
}

// A key clashes when another client holds it and either side wants it exclusively. If one client
// holds Up shared, a second may share it too, but gets a refusal with -exclusively; if the first
// holds it exclusively, both requests fail. The client's own keys are skipped by id, and one
// refused key refuses the whole list.
DisplayProtocol::Answer DisplayProtocol::addKeys(ClientId id, Client &client,
                                                 const QStringList &args)
{
    QStringList keys = args;
    bool exclusive = false;
    // The flag counts only as the first word; further on it would be taken as a key name. Without
    // a flag the keys are shared.
    if (!keys.isEmpty() && (keys.first() == u"-exclusively" || keys.first() == u"-shared")) {
        exclusive = keys.takeFirst() == u"-exclusively";
    }
    if (keys.isEmpty())
        return huh(QStringLiteral("Usage: client_add_key [-exclusively|-shared] key..."));
    for (const QString &key : std::as_const(keys)) {
        if (key.isEmpty())
            return huh(QStringLiteral("Empty key name"));
        for (const auto &[otherId, other] : m_clients) {
            if (otherId == id || !other.keys.contains(key))
                continue;
            if (exclusive || other.keys.value(key))
                return huh(QStringLiteral("Key %1 is taken by another client").arg(key));
        }
    }
    // The merge is made on a copy, so that going over the limit leaves the old reservations whole.
    // A key already held is not counted twice, but takes the mode of this request, so repeating it
    // can turn shared into exclusive.
    QHash<QString, bool> reserved = client.keys;
    for (const QString &key : std::as_const(keys))
        reserved.insert(key, exclusive);
    if (reserved.size() > MaxKeysPerClient)
        return huh(QStringLiteral("Too many keys"));
    client.keys = std::move(reserved);
    return Success;
}

// Keys the client does not hold are passed over and still answered with success.
DisplayProtocol::Answer DisplayProtocol::deleteKeys(Client &client, const QStringList &args)
{
    if (args.isEmpty())
        return huh(QStringLiteral("Usage: client_del_key key..."));
    for (const QString &key : args)
        client.keys.remove(key);
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::screenAdd(Client &client, const QStringList &args)
{
    if (args.size() != 1 || args.first().isEmpty())
        return huh(QStringLiteral("Usage: screen_add screen"));
    if (client.screen(args.first()))
        return huh(QStringLiteral("Screen already exists: %1").arg(args.first()));
    if (int(client.screens.size()) >= MaxScreensPerClient)
        return huh(QStringLiteral("Too many screens (%1)").arg(MaxScreensPerClient));
    Screen screen;
    screen.id = args.first();
    screen.name = screen.id;
    // Numbers rise across all clients and are not given out again here, so a screen deleted and
    // added anew comes after those made in between.
    screen.sequence = m_nextSequence++;
    // Growing the vector may move the screens in it; a pointer got from screen() must not be kept
    // across this.
    client.screens.push_back(std::move(screen));
    emit clientsChanged();
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::screenDel(Client &client, const QStringList &args)
{
    if (args.size() != 1)
        return huh(QStringLiteral("Usage: screen_del screen"));
    if (!client.screen(args.first()))
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.first()));
    removeScreen(client, args.first());
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::screenSet(Client &client, const QStringList &args)
{
    if (args.isEmpty())
        return huh(QStringLiteral("Usage: screen_set screen -option value..."));
    Screen *screen = client.screen(args.first());
    if (!screen)
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.first()));
    // An empty string means the options were taken; any other text is the reason for the refusal.
    const QString error = ScreenCommands::applyScreenOptions(*screen, args.mid(1));
    return error.isEmpty() ? Success : huh(error);
}

// Serves both commands; add chooses the direction. Unlike a client's reserved keys, these are not
// compared with those of other clients.
DisplayProtocol::Answer DisplayProtocol::screenKeys(Client &client, const QStringList &args,
                                                    bool add)
{
    if (args.size() < 2)
        return huh(
            QStringLiteral("Usage: %1 screen key...")
                .arg(add ? QLatin1String("screen_add_key") : QLatin1String("screen_del_key")));
    Screen *screen = client.screen(args.first());
    if (!screen)
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.first()));
    QSet<QString> keys = screen->keys;
    for (const QString &key : args.mid(1)) {
        if (add)
            keys.insert(key);
        else
            keys.remove(key);
    }
    // Counted after the edit, so adding a key the full set already has still passes.
    if (keys.size() > MaxKeysPerClient)
        return huh(QStringLiteral("Too many keys"));
    screen->keys = std::move(keys);
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::widgetAdd(Client &client, const QStringList &args)
{
    // The size is tested first, as at(3) needs a fourth word to exist. Four words, an -in without
    // its frame, match neither form and get the usage line.
    const bool inFrame = args.size() == 5 && args.at(3) == u"-in";
    if (args.size() != 3 && !inFrame)
        return huh(QStringLiteral("Usage: widget_add screen widget type [-in frame]"));
    Screen *screen = client.screen(args.at(0));
    if (!screen)
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.at(0)));
    if (args.at(1).isEmpty())
        return huh(QStringLiteral("Empty widget id"));
    if (screen->widget(args.at(1)))
        return huh(QStringLiteral("Widget already exists: %1").arg(args.at(1)));
    const std::optional<WidgetType> type = ScreenCommands::widgetType(args.at(2));
    if (!type)
        return huh(QStringLiteral("Invalid widget type: %1").arg(args.at(2)));
    // The frame must be on the screen before the widget that goes into it. A widget thus cannot
    // name itself, and frames added here cannot enclose each other in a circle.
    if (inFrame) {
        const Widget *frame = screen->widget(args.at(4));
        if (!frame || frame->type != WidgetType::Frame)
            return huh(QStringLiteral("Invalid frame id: %1").arg(args.at(4)));
    }
    if (int(screen->widgets.size()) >= MaxWidgetsPerScreen)
        return huh(QStringLiteral("Too many widgets (%1)").arg(MaxWidgetsPerScreen));
    Widget widget;
    widget.id = args.at(1);
    widget.type = *type;
    if (inFrame)
        widget.frame = args.at(4);
    screen->widgets.push_back(std::move(widget));
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::widgetSet(Client &client, const QStringList &args)
{
    if (args.size() < 2)
        return huh(QStringLiteral("Usage: widget_set screen widget arguments..."));
    Screen *screen = client.screen(args.at(0));
    if (!screen)
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.at(0)));
    Widget *widget = screen->widget(args.at(1));
    if (!widget)
        return huh(QStringLiteral("Invalid widget id: %1").arg(args.at(1)));
    const QString error = ScreenCommands::applyWidgetArguments(*widget, args.mid(2));
    return error.isEmpty() ? Success : huh(error);
}

// Widget ids are unique in the whole screen, not just in their frame, so an id is enough to find
// what must go.
DisplayProtocol::Answer DisplayProtocol::widgetDel(Client &client, const QStringList &args)
{
    if (args.size() != 2)
        return huh(QStringLiteral("Usage: widget_del screen widget"));
    Screen *screen = client.screen(args.at(0));
    if (!screen)
        return huh(QStringLiteral("Invalid screen id: %1").arg(args.at(0)));
    if (!screen->widget(args.at(1)))
        return huh(QStringLiteral("Invalid widget id: %1").arg(args.at(1)));
    // A frame takes what is in it along, frames in it included.
    QSet<QString> gone{args.at(1)};
    // Passes repeat until one finds nothing new. With outer, inner in outer and text in inner,
    // deleting outer gathers inner and text in the first pass, and the second ends the loop. Each
    // further pass needs a newly gathered id, so it must come to an end.
    for (bool more = true; more;) {
        more = false;
        for (const Widget &w : screen->widgets)
            if (!w.frame.isEmpty() && gone.contains(w.frame) && !gone.contains(w.id)) {
                gone.insert(w.id);
                more = true;
            }
    }
    // Erased only once the set is complete: removing during the search would upset the loop over
    // the same vector.
    std::erase_if(screen->widgets, [&](const Widget &w) { return gone.contains(w.id); });
    return Success;
}

DisplayProtocol::Answer DisplayProtocol::backlight(Client &client, const QStringList &args)
{
    // A wrong number of words and an unknown word both end as nullopt and share one usage line.
    // Toggle works from this client's own setting, not from what the module shows.
    const std::optional<Backlight> mode =
        args.size() == 1 ? backlightMode(args.first(), client.backlight) : std::nullopt;
    if (!mode)
        return huh(QStringLiteral("Usage: backlight on|off|toggle|blink|flash"));
    client.backlight = *mode;
    return Success;
}

// Only the form is checked and nothing is stored, so the request leaves no trace beyond its
// answer.
DisplayProtocol::Answer DisplayProtocol::output(const QStringList &args)
{
    // The module has no outputs of its own; a good request is taken.
    if (args.size() == 1 &&
        (args.first() == u"on" || args.first() == u"off" || ScreenCommands::integer(args.first())))
        return Success;
    return huh(QStringLiteral("Usage: output on|off|number"));
}
