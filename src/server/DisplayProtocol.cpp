/*
 * Shares one display among several clients: it passes their command lines to execute(), picks the
 * screen to show and has it rendered. tick() drives the timeouts and rotate(), which chooses the
 * screen; show() makes the switch and tells the clients with ignore and listen. m_shown holds only
 * ids, and shownScreenModel() looks the screen up each time, so it gives null after a deletion
 * until rotate() has run. announce() follows such changes and emits the shown title only when it
 * differs.
 */
#include "DisplayProtocol.h"

#include "CommandTokenizer.h"
#include "ScreenRenderer.h"

#include <algorithm>

namespace {

// Blink is lit for ticks 0 to 3 and dark for 4 to 7; Flash is dark for one tick in eight. Open
// counts as lit, which matters when neither the screen nor its client has chosen a mode.
bool isLit(Backlight mode, quint64 tick)
{
    switch (mode) {
    case Backlight::Off:
        return false;
    case Backlight::Blink:
        return (tick / 4) % 2 == 0;
    case Backlight::Flash:
        return tick % 8 != 0;
    default:
        return true;
    }
}

} // namespace

Screen *DisplayProtocol::Client::screen(const QString &screenId)
{
    for (Screen &s : screens)
        if (s.id == screenId)
            return &s;
    return nullptr;
}

DisplayProtocol::DisplayProtocol(PanelGeometry::DisplayType size, QObject *parent)
    : QObject(parent)
    , m_size(size)
    , m_info(QStringLiteral("Tavelo display server"))
    , m_announced(shownScreen())
{}

void DisplayProtocol::setSize(PanelGeometry::DisplayType size)
{
    m_size = size;
}

void DisplayProtocol::setInfo(const QString &info)
{
    m_info = info;
}

void DisplayProtocol::addClient(ClientId id, const QString &peer)
{
    Client client;
    client.peer = peer;
    m_clients[id] = std::move(client);
    emit clientsChanged();
}

void DisplayProtocol::removeClient(ClientId id)
{
    if (m_clients.erase(id) == 0)
        return;
    if (m_shown && m_shown->client == id) {
        // No one is left to hear the ignore.
        m_shown.reset();
        // m_shownSequence still holds the place of the lost screen, so the turn passes on from
        // there instead of starting over.
        rotate();
    }
    emit clientsChanged();
    announce();
}

void DisplayProtocol::handleLine(ClientId id, QByteArrayView line)
{
    const auto found = m_clients.find(id);
    if (found == m_clients.end() || found->second.leaving)
        return;
    const CommandWords command = tokenizeCommand(line);
    if (!command.error.isEmpty()) {
        answer(id, QStringLiteral("huh? ") + command.error);
        return;
    }
    if (command.words.isEmpty())
        return;
    const Answer reply = execute(id, found->second, command.words);
    if (!reply.isEmpty())
        answer(id, reply);
    // A screen deleted while shown hands the module on at once; the client
    // hears its answer before the ignore.
    if (m_shown && !shownScreenModel())
        rotate();
    announce();
}

void DisplayProtocol::removeScreen(Client &client, const QString &screenId)
{
    // When it was shown, the next rotate() hands the module on and tells
    // the client.
    std::erase_if(client.screens, [&](const Screen &s) { return s.id == screenId; });
    emit clientsChanged();
}

void DisplayProtocol::answer(ClientId id, const QString &line)
{
    QString text = line;
    // An escaped line end in an echoed word must not split the answer.
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = u' ';
    emit send(id, text.toUtf8() + '\n');
}

void DisplayProtocol::tick()
{
    ++m_tick;
    if (Screen *screen = shownScreenModel()) {
        ++m_screenTicks;
        ++m_turnTicks;
        // The timeout runs only while the screen is shown, and a negative one never ends. From 3,
        // the screen goes on its third shown tick.
        if (screen->timeoutLeft >= 0 && --screen->timeoutLeft <= 0) {
            // The id is copied because removeScreen() destroys the screen that holds it while
            // comparing against it.
            removeScreen(m_clients.at(m_shown->client), QString(screen->id));
        }
    }
    rotate();
    announce();
}

void DisplayProtocol::rotate()
{
    Priority top = Priority::Hidden;
    for (const auto &[id, client] : m_clients)
        for (const Screen &s : client.screens)
            top = std::max(top, s.priority);
    if (top == Priority::Hidden) {
        show(std::nullopt);
        return;
    }
    const Screen *current = shownScreenModel();
    // A screen keeps its turn only while it belongs to the top class. With duration 32 it stays
    // for turn ticks 1 to 31, and the next one is chosen at 32.
    if (current && current->priority == top && m_turnTicks < quint64(current->duration))
        return;
    // The next of the top class after the shown one, in creation order.
    std::optional<Shown> first, next;
    quint64 firstSequence = 0, nextSequence = 0;
    for (const auto &[id, client] : m_clients) {
        for (const Screen &s : client.screens) {
            if (s.priority != top)
                continue;
            if (!first || s.sequence < firstSequence) {
                first = Shown{id, s.id};
                firstSequence = s.sequence;
            }
            // Looks for the lowest sequence above the shown one. With 2, 5 and 7 in the class, 7
            // follows 5; after 7 there is no next and the turn wraps to 2.
            if (s.sequence > m_shownSequence && (!next || s.sequence < nextSequence)) {
                next = Shown{id, s.id};
                nextSequence = s.sequence;
            }
        }
    }
    show(next ? next : first);
}

void DisplayProtocol::show(std::optional<Shown> next)
{
    const bool same =
        m_shown && next && m_shown->client == next->client && m_shown->screen == next->screen;
    // Reset even for the same screen: a lone screen starts a new turn, while m_screenTicks runs
    // on, so its rendering does not start over.
    m_turnTicks = 0;
    if (same)
        return;
    if (m_shown && m_clients.contains(m_shown->client))
        answer(m_shown->client, QStringLiteral("ignore ") + m_shown->screen);
    m_shown = next;
    m_screenTicks = 0;
    if (const Screen *screen = shownScreenModel()) {
        // Kept in a member because the screen may be deleted before the next rotate() needs its
        // place.
        m_shownSequence = screen->sequence;
        answer(m_shown->client, QStringLiteral("listen ") + m_shown->screen);
    }
}

Screen *DisplayProtocol::shownScreenModel()
{
    if (!m_shown)
        return nullptr;
    const auto found = m_clients.find(m_shown->client);
    return found == m_clients.end() ? nullptr : found->second.screen(m_shown->screen);
}

const Screen *DisplayProtocol::shownScreenModel() const
{
    return const_cast<DisplayProtocol *>(this)->shownScreenModel();
}

Frame DisplayProtocol::frame() const
{
    const Screen *screen = shownScreenModel();
    if (!screen)
        return ScreenRenderer::serverScreen(m_size, int(m_clients.size()), screenCount());
    // m_screenTicks counts from when this screen came up, while m_tick runs on across screen
    // changes.
    Frame frame = ScreenRenderer::render(*screen, m_size, m_screenTicks, m_tick);
    Backlight mode = screen->backlight;
    if (mode == Backlight::Open)
        mode = m_clients.at(m_shown->client).backlight;
    frame.backlight = isLit(mode, m_tick);
    return frame;
}

// Gives the key to one client at most, in three steps: a greeted client whose entry for the key is
// true, then the client on display if it or its screen lists the key, then a greeted client that
// lists it at all. False means that no one was told.
bool DisplayProtocol::pressKey(const QString &key)
{
    std::optional<ClientId> taker;
    for (const auto &[id, client] : m_clients)
        if (client.greeted && client.keys.value(key, false)) {
            taker = id;
            break;
        }
    if (!taker && m_shown) {
        Client &client = m_clients.at(m_shown->client);
        const Screen *screen = shownScreenModel();
        if (client.keys.contains(key) || (screen && screen->keys.contains(key)))
            taker = m_shown->client;
    }
    if (!taker)
        for (const auto &[id, client] : m_clients)
            if (client.greeted && client.keys.contains(key)) {
                taker = id;
                break;
            }
    if (!taker)
        return false;
    answer(*taker, QStringLiteral("key ") + key);
    return true;
}

QList<DisplayProtocol::ClientInfo> DisplayProtocol::clients() const
{
    QList<ClientInfo> list;
    for (const auto &[id, client] : m_clients)
        list.append({id, client.name, client.peer, int(client.screens.size())});
    return list;
}

// A client named clock that shows main gives "clock: main"; without a name its peer address stands
// in.
QString DisplayProtocol::shownScreen() const
{
    if (!shownScreenModel())
        return QStringLiteral("Server screen");
    const Client &client = m_clients.at(m_shown->client);
    return (client.name.isEmpty() ? client.peer : client.name) + QStringLiteral(": ") +
           m_shown->screen;
}

void DisplayProtocol::announce()
{
    const QString now = shownScreen();
    if (now == m_announced)
        return;
    // Stored before the signal, so a slot that leads back here finds nothing new to announce.
    m_announced = now;
    emit shownScreenChanged(now);
}

int DisplayProtocol::screenCount() const
{
    int count = 0;
    for (const auto &[id, client] : m_clients)
        count += int(client.screens.size());
    return count;
}
