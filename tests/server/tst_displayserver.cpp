/*
 * Talks to a DisplayServer through sockets, with a simulated module behind its link, and checks
 * both ends: the answers a client reads and the text the module shows. init() builds a new module
 * and server before each test, so no client, screen or port carries over. The tests open clients
 * on port(), send lines and read the answers in order. What the server does in its own time, such
 * as forgetting a client or drawing a frame, is awaited with QTRY_COMPARE, which keeps events
 * running meanwhile.
 */
#include "server/DisplayServer.h"

#include "ServerClient.h"
#include "SimulatedModuleRig.h"
#include "panel/PanelText.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct ServedModule {
    ServedModule()
    {
        // Four rows of 20 columns; the greeting's "wid 20 hgt 4" and the row texts expected below
        // depend on this size.
        rig.link.startUp({.delayMs = 1, .display = {4, 20}});
        rig.link.initializeAtStart();
    }
    QStringList rows() const
    {
        return PanelText::visibleRows(rig.io.board().controller(), {4, 20});
    }
    // Must stay declared before the server, which is built on rig.link: members are destroyed in
    // reverse, so the server goes while its link still exists.
    SimulatedModuleRig rig;
    DisplayServer server{rig.link};
};

// Port 0 lets the system pick a free port, so test runs side by side do not collide. The port
// really bound is read back through port().
ServeAddress anyFreePort()
{
    ServeAddress address;
    address.port = 0;
    return address;
}

} // namespace

class TestDisplayServer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void answersOverTheSocket();
    void clientsBeyondTheLimitAreRefused();
    void anOverlongLineIsAnsweredAndSkipped();
    void aSlowClientIsClosed_data();
    void aSlowClientIsClosed();
    void aClientLeavingMidLineIsForgotten();
    void aClientReadingNothingIsDropped();
    void aTakenAddressIsRefused();
    void stoppingClosesEveryClient();
    void drawsTheShownScreen();
    void redrawsWhatAnotherCommandOverwrote_data();
    void redrawsWhatAnotherCommandOverwrote();

private:
    quint16 port() const { return m_module->server.address().port; }
    // A client whose screen shows "Over the wire" on row 2, from column 3.
    bool clientShowsText();

    std::unique_ptr<ServedModule> m_module;
    std::unique_ptr<ServerClient> m_client;
};

void TestDisplayServer::init()
{
    // The previous test's client goes first, while the server it talks to still exists; the next
    // line replaces that server.
    m_client.reset();
    m_module = std::make_unique<ServedModule>();
    QString error;
    QVERIFY2(m_module->server.start(anyFreePort(), &error), qPrintable(error));
    QVERIFY(port() != 0);
    QVERIFY(!m_module->server.address().open());
}

void TestDisplayServer::answersOverTheSocket()
{
    ServerClient client(port());
    QVERIFY(client.connected());
    // Ends in CR LF where the other tests send a bare LF; both must count as the end of a line.
    client.say("hello\r\n");
    QCOMPARE(client.answer(),
             QByteArray("connect LCDproc 0.5.9 protocol 0.3 lcd wid 20 hgt 4 cellwid 5 cellhgt 8"));
    client.say("no_such_command\n");
    QVERIFY(client.answer().startsWith("huh?"));
}

void TestDisplayServer::clientsBeyondTheLimitAreRefused()
{
    std::vector<std::unique_ptr<ServerClient>> clients;
    for (int i = 0; i < DisplayServer::MaxClients; ++i) {
        clients.push_back(std::make_unique<ServerClient>(port()));
        QVERIFY(clients.back()->connected());
        // Waiting for the greeting proves the server has taken this client in before the next one
        // connects, so the one refused is surely the last.
        clients.back()->say("hello\n");
        QVERIFY(clients.back()->answer().startsWith("connect"));
    }
    ServerClient oneTooMany(port());
    QVERIFY(oneTooMany.connected());
    QCOMPARE(oneTooMany.answer(), QByteArray("huh? too many clients (16); try again later"));
    QVERIFY(oneTooMany.closedByServer());
    // The others go on as before.
    clients.front()->say("hello\n");
    QVERIFY(clients.front()->answer().startsWith("connect"));
    // Still the limit itself: the refused client was never added to the count.
    QCOMPARE(m_module->server.protocol().clients().size(), DisplayServer::MaxClients);
}

void TestDisplayServer::anOverlongLineIsAnsweredAndSkipped()
{
    ServerClient client(port());
    QVERIFY(client.connected());
    // Sent in pieces, as a real flood arrives.
    client.say(QByteArray(5000, 'x'));
    // Neither piece alone passes the limit of 8192 bytes, but together they make a line of 10000.
    // It must bring one complaint only, so the next answer read already belongs to the hello
    // behind it.
    client.say(QByteArray(5000, 'x') + "\nhello\n");
    QCOMPARE(client.answer(), QByteArray("huh? line longer than 8192 bytes; ignored"));
    QVERIFY(client.answer().startsWith("connect"));
}

void TestDisplayServer::aSlowClientIsClosed_data()
{
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("silent from the start") << QByteArray() << QByteArray("nothing said within");
    QTest::newRow("a line left half sent")
        << QByteArray("hello\nscreen_add") << QByteArray("line not finished within");
}

void TestDisplayServer::aSlowClientIsClosed()
{
    QFETCH(QByteArray, said);
    QFETCH(QByteArray, reason);
    // Set before the clients connect, and short so that the test need not wait long.
    m_module->server.setPatience(200ms);
    ServerClient slow(port());
    ServerClient prompt(port());
    QVERIFY(slow.connected() && prompt.connected());
    prompt.say("hello\n");
    QVERIFY(prompt.answer().startsWith("connect"));
    slow.say(said);
    QByteArray last;
    // Passes over the greeting that the half-sent row gets for its hello. An empty answer ends the
    // loop, so a missing complaint fails the check below instead of looping forever.
    while (!last.startsWith("huh?")) {
        last = slow.answer();
        if (last.isEmpty())
            break;
    }
    QVERIFY2(last.startsWith("huh? " + reason), last.constData());
    QVERIFY(slow.closedByServer());
    // A client that said its line stays.
    QTest::qWait(300);
    QCOMPARE(prompt.socket().state(), QAbstractSocket::ConnectedState);
}

void TestDisplayServer::aClientLeavingMidLineIsForgotten()
{
    {
        ServerClient leaving(port());
        QVERIFY(leaving.connected());
        leaving.say("hello\n");
        QVERIFY(leaving.answer().startsWith("connect"));
        QCOMPARE(m_module->server.protocol().clients().size(), 1);
        // No line end follows, so the client goes out of scope with a command half sent.
        leaving.say("widget_set screen wid");
    }
    QTRY_COMPARE(m_module->server.protocol().clients().size(), 0);
    ServerClient next(port());
    QVERIFY(next.connected());
    next.say("hello\n");
    QVERIFY(next.answer().startsWith("connect"));
}

void TestDisplayServer::aClientReadingNothingIsDropped()
{
    ServerClient deaf(port());
    // A small receive buffer makes the unread answers pile up on the server's side sooner.
    deaf.socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1024);
    QVERIFY(deaf.connected());
    ServerClient other(port());
    QVERIFY(other.connected());
    other.say("hello\n");
    QVERIFY(other.answer().startsWith("connect"));
    // Far more answers than the kernel's buffers and the backlog hold.
    deaf.say("hello\n" + QByteArray("info\n").repeated(200000));
    // The one left is the other client, which must still be answered afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(m_module->server.protocol().clients().size(), 1, 20000);
    other.say("hello\n");
    QVERIFY(!other.answer().isEmpty());
}

void TestDisplayServer::aTakenAddressIsRefused()
{
    DisplayServer second(m_module->rig.link);
    ServeAddress taken;
    taken.port = port();
    QString error;
    QVERIFY(!second.start(taken, &error));
    // Only the start is compared; the reason after the colon is left open.
    QVERIFY2(error.startsWith(QStringLiteral("cannot listen on 127.0.0.1:%1: ").arg(port())),
             qPrintable(error));
    QVERIFY(!second.listening());
    QVERIFY(m_module->server.listening());
}

void TestDisplayServer::stoppingClosesEveryClient()
{
    ServerClient client(port());
    QVERIFY(client.connected());
    client.say("hello\n");
    QVERIFY(client.answer().startsWith("connect"));
    // Created after init() has started the server, so the single signal counted is the one from
    // stop().
    QSignalSpy listening(&m_module->server, &DisplayServer::listeningChanged);
    m_module->server.stop();
    QCOMPARE(listening.size(), 1);
    QCOMPARE(client.answer(), QByteArray("huh? the server is stopping"));
    QVERIFY(client.closedByServer());
    QTRY_COMPARE(m_module->server.protocol().clients().size(), 0);
}

void TestDisplayServer::drawsTheShownScreen()
{
    QVERIFY(clientShowsText());
    // Column 3 leaves two blanks before the 13 characters, and five more fill the row to 20.
    QTRY_COMPARE(m_module->rows().value(1), QStringLiteral("  Over the wire     "));
    QVERIFY(m_module->server.totals().frames > 0);
}

// Returns a bool because QVERIFY can't be used in a function that returns a value. The client is
// kept in m_client, so it stays connected, and its screen with it, after the return.
bool TestDisplayServer::clientShowsText()
{
    m_client = std::make_unique<ServerClient>(port());
    if (!m_client->connected())
        return false;
    for (const QByteArray &line :
         {QByteArray("hello"), QByteArray("screen_add s"), QByteArray("widget_add s w string"),
          QByteArray("widget_set s w 3 2 {Over the wire}")}) {
        m_client->say(line + '\n');
        if (m_client->answer().startsWith("huh?"))
            return false;
    }
    return true;
}

void TestDisplayServer::redrawsWhatAnotherCommandOverwrote_data()
{
    QTest::addColumn<bool>("asAnActivity");
    QTest::newRow("a send, an activity of its own") << true;
    QTest::newRow("a key, written at once") << false;
}

void TestDisplayServer::redrawsWhatAnotherCommandOverwrote()
{
    QFETCH(bool, asAnActivity);
    QVERIFY(clientShowsText());
    QTRY_COMPARE(m_module->rows().value(1), QStringLiteral("  Over the wire     "));
    LcdLink &link = m_module->rig.link;
    {
        // Left empty for the key row, so the bytes go out with no activity running. Otherwise the
        // activity lasts until the block ends.
        std::optional<LcdLink::Activity> sending;
        if (asAnActivity)
            sending.emplace(link, LinkActivity::Sending);
        // Sets the display memory address to 0x40, the first cell of row 2.
        link.WriteInstruction(0xC0);
        for (const char c : {'T', 'y', 'p', 'e', 'd'})
            link.putCharacter(std::uint8_t(c), NoPause);
    }
    // Five characters cover the two blanks and "Ove", leaving "r " of the old text. This looks
    // once, before the server has redrawn; the next line waits for the redraw, which must come
    // without the client sending anything.
    QCOMPARE(m_module->rows().value(1).left(7), QStringLiteral("Typedr "));
    QTRY_COMPARE(m_module->rows().value(1), QStringLiteral("  Over the wire     "));
}

QTEST_GUILESS_MAIN(TestDisplayServer)
#include "tst_displayserver.moc"
