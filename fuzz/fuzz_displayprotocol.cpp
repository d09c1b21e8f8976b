// Two clients of the display server sending any lines, with ticks, key
// presses, a client leaving and coming back and the module changing in
// between. Checks after every step what must hold whatever they send: one
// answer a command, every line sent one line, listen and ignore in pairs
// that follow the shown screen, a key taken by exactly one client, the
// limits kept, and a frame the writer can put on the module.
#include "FuzzCheck.h"

#include "hd44780/PanelGeometry.h"
#include "server/CommandTokenizer.h"
#include "server/DisplayProtocol.h"

#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using ClientId = DisplayProtocol::ClientId;

struct Watch {
    // Lines sent to a client during one step that are not events.
    int answers[3] = {};
    int keys = 0;
    // The screen a client was told to listen to, until told to ignore it.
    std::optional<std::pair<ClientId, QByteArray>> listening;
    bool leaving[3] = {};

    void sent(ClientId id, const QByteArray &line)
    {
        FUZZ_CHECK(id == 1 || id == 2);
        FUZZ_CHECK(line.endsWith('\n'));
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            FUZZ_CHECK(std::uint8_t(line.at(i)) >= 0x20);
        const QByteArray text = line.chopped(1);
        if (text.startsWith("listen ")) {
            FUZZ_CHECK(!listening);
            listening = std::make_pair(id, text.mid(7));
        } else if (text.startsWith("ignore ")) {
            FUZZ_CHECK(listening && listening->first == id && listening->second == text.mid(7));
            listening.reset();
        } else if (text.startsWith("key ")) {
            ++keys;
        } else {
            ++answers[id];
        }
    }
};

void checkFrame(const DisplayProtocol &protocol)
{
    const Frame frame = protocol.frame();
    FUZZ_CHECK(frame.rows == protocol.size().rows && frame.columns == protocol.size().columns);
    FUZZ_CHECK(frame.cells.size() == std::size_t(frame.rows * frame.columns));
    for (const FrameCell &cell : frame.cells) {
        // Below 0x20 the writer would send CGRAM codes.
        FUZZ_CHECK(cell.character >= 0x20 && !(cell.character >= 0x7F && cell.character < 0xA0));
        FUZZ_CHECK(cell.character <= 0x10FFFF);
        for (const std::uint8_t row : cell.glyph)
            FUZZ_CHECK(cell.hasGlyph ? row <= 0x1F : row == 0);
    }
    if (frame.cursor != Frame::Cursor::Off)
        FUZZ_CHECK(frame.cursorRow >= 0 && frame.cursorRow < frame.rows &&
                   frame.cursorColumn >= 0 && frame.cursorColumn < frame.columns);
}

} // namespace

// Each input line is one step; its first byte says which: bit 0 the client,
// the next three what happens (0-3 the rest is that client's line, 4 ticks,
// 5 a key of that name, 6 the client leaves and a new one takes its place,
// 7 another module).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    DisplayProtocol protocol(PanelGeometry::DisplayTypes[10]);
    Watch watch;
    QObject::connect(&protocol, &DisplayProtocol::send,
                     [&watch](ClientId id, const QByteArray &line) { watch.sent(id, line); });
    QObject::connect(&protocol, &DisplayProtocol::closeClient,
                     [&watch](ClientId id) { watch.leaving[id] = true; });
    for (const ClientId id : {1, 2}) {
        protocol.addClient(id, QStringLiteral("peer"));
        protocol.handleLine(id, "hello");
    }

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &step : input.split('\n')) {
        if (step.isEmpty())
            continue;
        const ClientId id = 1 + (std::uint8_t(step.at(0)) & 1);
        const int what = (std::uint8_t(step.at(0)) >> 1) & 7;
        const QByteArray rest = step.mid(1);
        watch.answers[1] = watch.answers[2] = watch.keys = 0;
        if (what < 4) {
            const bool wasLeaving = watch.leaving[id];
            protocol.handleLine(id, rest);
            const CommandWords words = tokenizeCommand(rest);
            const bool quiet = wasLeaving || (words.error.isEmpty() && words.words.isEmpty()) ||
                               (words.error.isEmpty() && words.words.first() == u"bye");
            FUZZ_CHECK(watch.answers[id] == (quiet ? 0 : 1));
            FUZZ_CHECK(watch.answers[3 - id] == 0);
        } else if (what == 4) {
            for (int i = 0; i <= rest.size() % 64; ++i)
                protocol.tick();
        } else if (what == 5) {
            const bool taken = protocol.pressKey(QString::fromUtf8(rest));
            FUZZ_CHECK(watch.keys == (taken ? 1 : 0));
        } else if (what == 6) {
            // A client gone hears no ignore.
            if (watch.listening && watch.listening->first == id)
                watch.listening.reset();
            protocol.removeClient(id);
            watch.leaving[id] = false;
            protocol.addClient(id, QStringLiteral("peer"));
            protocol.handleLine(id, "hello");
        } else {
            const std::size_t type = rest.isEmpty() ? 0 : std::uint8_t(rest.at(0));
            protocol.setSize(
                PanelGeometry::DisplayTypes[type % PanelGeometry::DisplayTypes.size()]);
        }
        FUZZ_CHECK(watch.listening.has_value() == (protocol.shownScreen() != u"Server screen"));
        for (const DisplayProtocol::ClientInfo &client : protocol.clients())
            FUZZ_CHECK(client.screens <= DisplayProtocol::MaxScreensPerClient);
        checkFrame(protocol);
    }
    return 0;
}
