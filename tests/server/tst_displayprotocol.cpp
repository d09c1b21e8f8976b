/*
 * Tests DisplayProtocol through ProtocolRig, which runs short scripts of client lines, ticks and
 * key presses and returns what was sent as one string. Tables cover the greeting, the answer to
 * single commands, how screens take turns and who gets a key; separate tests cover limits, leaving
 * and the change signals. The rows of a table do not affect one another, because the test function
 * builds a new rig for each. The log keeps its order, so an expected string also fixes which
 * message comes first.
 */
#include "ProtocolRig.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// One client with a shown screen holding a widget of most types, so a row
// can name any of them.
const QString Built = QStringLiteral(
    "1 hello; 1 client_set -name top; 1 screen_add s; 1 widget_add s w string;"
    "1 widget_set s w 1 2 Hello; 1 widget_add s t title; 1 widget_set s t Title;"
    "1 widget_add s f frame; 1 widget_set s f 1 3 10 4 10 6 v 1; 1 widget_add s n num;"
    "1 widget_add s i icon; 1 widget_add s sc scroller; 1 widget_add s b hbar; tick");

// Flattens the client list into one string, such as "1 top peer1 1" for id, name, peer and number
// of screens, so that a single QCOMPARE notices a change in any of them and prints both states.
QString everyClient(const DisplayProtocol &protocol)
{
    QStringList list;
    for (const DisplayProtocol::ClientInfo &c : protocol.clients())
        list << QStringLiteral("%1 %2 %3 %4").arg(c.id).arg(c.name, c.peer).arg(c.screens);
    return list.join(u", ");
}

} // namespace

class TestDisplayProtocol : public QObject {
    Q_OBJECT

private slots:
    void greeting_data();
    void greeting();
    void answers_data();
    void answers();
    void turns_data();
    void turns();
    void keys_data();
    void keys();
    void limits();
    void byeClosesAndIgnoresTheRest();
    void followsTheShownScreen();
};

void TestDisplayProtocol::greeting_data()
{
    QTest::addColumn<PanelGeometry::DisplayType>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // DisplayType holds rows first, but the greeting tells the width first, so {2, 16} reads back
    // as wid 16 hgt 2.
    QTest::newRow("hello tells the size")
        << PanelGeometry::DisplayType{2, 16} << "1 hello"
        << "1:connect LCDproc 0.5.9 protocol 0.3 lcd wid 16 hgt 2 cellwid 5 cellhgt 8";
    QTest::newRow("commands before hello are refused")
        << PanelGeometry::DisplayType{4, 20} << "1 screen_add a; 1 noop"
        << "1:huh? Say hello first 1:huh? Say hello first";
}

void TestDisplayProtocol::greeting()
{
    QFETCH(PanelGeometry::DisplayType, size);
    QFETCH(QString, script);
    QFETCH(QString, expected);

    ProtocolRig rig(size);
    // Quiet is off because the rig would otherwise leave out the connect line that the first row
    // expects.
    QCOMPARE(rig.run(script, false), expected);
}

// Every row is one line from client 1, sent after the Built script has run on a new rig. The ids
// s, w, t, f, n, i, sc and b therefore exist in each row, and w2 can be added in several rows
// without a clash.
void TestDisplayProtocol::answers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");

    const auto ok = [](const char *name, const char *line) {
        QTest::newRow(name) << QByteArray(line) << QStringLiteral("1:success");
    };
    // Puts the client number and "huh? " in front, so the rows below give only the reason.
    const auto huh = [](const char *name, const char *line, const char *reason) {
        QTest::newRow(name) << QByteArray(line)
                            << QStringLiteral("1:huh? ") + QString::fromUtf8(reason);
    };

    ok("client name", "client_set -name lcdproc");
    huh("client option unknown", "client_set -nick x", "Usage: client_set -name name");
    ok("key", "client_add_key Up");
    ok("keys shared, by the short name", "key_add -shared Up Down");
    huh("keys missing", "client_add_key -exclusively",
        "Usage: client_add_key [-exclusively|-shared] key...");
    // Built reserves no key, so this also shows that dropping a key the client does not hold is
    // not an error.
    ok("key dropped", "client_del_key Up");
    ok("screen added", "screen_add two");
    huh("screen twice", "screen_add s", "Screen already exists: s");
    huh("screen without id", "screen_add", "Usage: screen_add screen");
    huh("screen to delete unknown", "screen_del nope", "Invalid screen id: nope");
    ok("screen options",
       "screen_set s -name {CPU Use} -priority foreground -duration 16 -timeout -1");
    ok("priority as an old number", "screen_set s -priority 200");
    ok("screen look",
       "screen_set s -heartbeat on -backlight blink -cursor under -cursor_x 2 -wid 20 -hgt 4");
    huh("priority unknown", "screen_set s -priority urgent", "Unknown priority: urgent");
    huh("priority number zero", "screen_set s -priority 0", "Unknown priority: 0");
    huh("option without value", "screen_set s -duration", "Option -duration needs a value");
    huh("duration zero", "screen_set s -duration 0", "Duration out of range (1 to 2147483647): 0");
    huh("duration not a number", "screen_set s -duration 4s", "Duration is not a number: 4s");
    huh("option unknown", "screen_set s -colour red", "Unknown screen option: -colour");
    huh("value where an option goes", "screen_set s name x", "Expected an option, not: name");
    huh("heartbeat word", "screen_set s -heartbeat maybe", "Heartbeat is on, off or open: maybe");
    // The first option is good and the second is not. answers() then expects an unchanged frame,
    // so options must not take effect one by one as they are parsed.
    huh("cursor column zero, after a good option", "screen_set s -cursor block -cursor_x 0",
        "Cursor column out of range (1 to 255): 0");
    huh("screen to set unknown", "screen_set nope -name x", "Invalid screen id: nope");
    ok("screen key", "screen_add_key s Enter");
    huh("screen key on unknown screen", "screen_del_key nope Enter", "Invalid screen id: nope");

    ok("widget added", "widget_add s w2 string");
    ok("widget added in a frame", "widget_add s w2 string -in f");
    huh("widget twice", "widget_add s w string", "Widget already exists: w");
    huh("widget type unknown", "widget_add s g gauge", "Invalid widget type: gauge");
    huh("widget on unknown screen", "widget_add nope w string", "Invalid screen id: nope");
    huh("widget in a missing frame", "widget_add s w2 string -in nope", "Invalid frame id: nope");
    // The widget t exists but is a title, and only a frame can hold others, so the answer is the
    // same as for an unknown id.
    huh("widget in a title", "widget_add s w2 string -in t", "Invalid frame id: t");
    huh("widget without type", "widget_add s w2",
        "Usage: widget_add screen widget type [-in frame]");
    ok("string set", "widget_set s w 3 1 {Good day}");
    huh("string without text", "widget_set s w 1 1", "Usage: widget_set screen widget x y text");
    huh("string at column zero", "widget_set s w 0 1 x", "Column out of range (1 to 255): 0");
    huh("string at a word", "widget_set s w one 1 x", "Column is not a number: one");
    huh("unknown widget", "widget_set s nope 1 1 x", "Invalid widget id: nope");
    huh("widget on unknown screen to set", "widget_set nope w 1 1 x", "Invalid screen id: nope");
    ok("title set", "widget_set s t {New title}");
    // Digits run from 0 to 10, where 10 stands for the colon; the next row tries 11.
    ok("big colon", "widget_set s n 5 10");
    huh("digit eleven", "widget_set s n 1 11", "Digit out of range (0 to 10): 11");
    ok("icon in any case", "widget_set s i 20 1 heart_filled");
    huh("icon unknown", "widget_set s i 1 1 HEART", "Unknown icon: HEART");
    ok("scroller", "widget_set s sc 1 4 20 4 m -2 {Now playing}");
    huh("scroller direction", "widget_set s sc 1 1 20 1 x 1 t", "Direction is one of hvm: x");
    // The lower bound is the left column of the same command, so the message names 5 and not 1.
    huh("scroller right of its left", "widget_set s sc 5 1 4 1 h 1 t",
        "Right column out of range (5 to 255): 4");
    huh("scroller speed", "widget_set s sc 1 1 2 1 h 5000 t",
        "Speed out of range (-1000 to 1000): 5000");
    // A frame takes only h and v, while the scroller above also accepts m.
    huh("frame marquee", "widget_set s f 1 1 5 2 5 9 m 1", "Direction is one of hv: m");
    huh("frame empty inside", "widget_set s f 1 1 5 2 0 9 v 1", "Width out of range (1 to 255): 0");
    ok("hbar", "widget_set s b 1 1 42");
    huh("hbar backwards", "widget_set s b 1 1 -5", "Length out of range (0 to 2040): -5");
    ok("widget deleted", "widget_del s w");
    ok("frame deleted with what is in it", "widget_del s f");
    huh("widget to delete unknown", "widget_del s nope", "Invalid widget id: nope");

    ok("menu item", "menu_add_item \"\" ask action \"Ask\"");
    ok("main menu", "menu_set_main \"\"");
    ok("backlight", "backlight flash");
    huh("backlight word", "backlight dim", "Usage: backlight on|off|toggle|blink|flash");
    ok("output number", "output 3");
    huh("output word", "output maybe", "Usage: output on|off|number");
    // These commands answer with text of their own instead of success, so the rows are added
    // without the helpers.
    QTest::newRow("info") << QByteArray("info") << "1:Tavelo display server";
    QTest::newRow("noop") << QByteArray("noop") << "1:noop complete";
    ok("sleep", "sleep 1");
    huh("command unknown", "blink", "Invalid command: blink");
    // The tokenizer turns the escape into a real line end. Echoed as it is, that would split the
    // answer in two for the client, so a blank takes its place.
    huh("echoed line end stays on its line", "\"a\\nb\"", "Invalid command: a b");
    huh("open quote", "widget_set s w 1 1 \"Hello", "Unterminated quote");
    huh("text not UTF-8",
        "widget_set s w 1 1 \"Gr\xFC\xDF"
        "e\"",
        "Invalid UTF-8 in the line");
    huh("command not UTF-8", "\xFF", "Invalid UTF-8 in the line");
    // A blank line gets no answer at all, not even success.
    QTest::newRow("blank line") << QByteArray("  ") << "";
}

void TestDisplayProtocol::answers()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);

    ProtocolRig rig;
    // run() empties the log when it returns, so the answers to the setup do not mix with the one
    // under test.
    rig.run(Built);
    const Frame before = rig.protocol.frame();
    const QString clientsBefore = everyClient(rig.protocol);

    // Sent as bytes rather than in a script, because a script is a QString and could not carry the
    // rows with invalid UTF-8.
    rig.line(1, line);
    // The empty script runs no step; it only collects what the line above logged, with success
    // included.
    QCOMPARE(rig.run(QString(), false), expected);
    if (expected.startsWith(QLatin1String("1:huh?"))) {
        // A refused command leaves everything as it was, its good parts too.
        QCOMPARE(rig.protocol.frame(), before);
        QCOMPARE(everyClient(rig.protocol), clientsBefore);
        // A change that waits for the next tick would not show in the comparisons above. If it
        // altered which screen is shown, a listen or ignore would follow the t here.
        QCOMPARE(rig.run(QStringLiteral("tick")), QStringLiteral("t"));
    }
}

// The rig logs "t" before it calls tick(), so messages caused by a tick stand after its t.
// Messages that follow no new t were sent at once by the command itself.
void TestDisplayProtocol::turns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    const QString twoClients = QStringLiteral("1 hello; 2 hello; 1 screen_add a; 2 screen_add b;");

    // Screen a appears at tick 1 and has had its 2 ticks at tick 3; b then keeps the module for 3
    // ticks, until tick 6, and tick 7 changes nothing.
    QTest::newRow("equal screens take turns for their durations")
        << twoClients + "1 screen_set a -duration 2; 2 screen_set b -duration 3; tick*7"
        << "t 1:listen a t t 1:ignore a 2:listen b t t t 2:ignore b 1:listen a t";
    // The first tick shows a and the 32nd after it hands over, so four seconds are 32 ticks, or
    // eight a second.
    QTest::newRow("the default turn is four seconds")
        << twoClients + "tick*33"
        << "t 1:listen a " + QStringList(32, "t").join(' ') + " 1:ignore a 2:listen b";
    // The turn of b is over after one tick, but a is in a lower class and is not considered.
    QTest::newRow("a higher class keeps the module")
        << twoClients + "2 screen_set b -priority foreground -duration 1; tick*3"
        << "t 2:listen b t t";
    // Neither change waits for a turn to end: the alert wins at the next tick, and once b is in
    // the background a outranks it at the tick after.
    QTest::newRow("an alert takes over at the next tick, and gives back")
        << twoClients + "tick; 2 screen_set b -priority alert; tick; 2 screen_set b -priority "
                        "background; tick"
        << "t 1:listen a t 1:ignore a 2:listen b t 2:ignore b 1:listen a";
    // With b back in the class of a, neither outranks the other, so b stays for the rest of its
    // own turn instead of giving the module back.
    QTest::newRow("an alert back in the shown class keeps its turn")
        << twoClients +
               "tick; 2 screen_set b -priority alert; tick; 2 screen_set b -priority info; tick"
        << "t 1:listen a t 1:ignore a 2:listen b t";
    // The lower number is the more important one: 64 lands in a higher class than 200.
    QTest::newRow("numbered priorities fall in classes")
        << twoClients + "1 screen_set a -priority 200; 2 screen_set b -priority 64; tick"
        << "t 2:listen b";
    QTest::newRow("hidden screens leave the server screen")
        << twoClients + "1 screen_set a -priority hidden; 2 screen_set b -priority hidden; tick*2"
        << "t t";
    // Only ticks while shown count towards the timeout. Screen a is shown from tick 1 to 2 and
    // from 3 to 4, which makes 2, so it goes at tick 4. At tick 5 the turn of b is over, but a is
    // no longer there to follow it.
    QTest::newRow("a timeout removes the screen after its shown ticks")
        << twoClients + "1 screen_set a -timeout 2 -duration 1; 2 screen_set b -duration 1; tick*5"
        << "t 1:listen a t 1:ignore a 2:listen b t 2:ignore b 1:listen a t 1:ignore a 2:listen b t";
    QTest::newRow("the shown screen deleted hands on at once")
        << twoClients + "tick; 1 screen_del a"
        << "t 1:listen a 1:ignore a 2:listen b";
    // Unlike the deletion above, no ignore is sent, as the client it would go to has left.
    QTest::newRow("the shown screen's client gone hands on at once") << twoClients + "tick; drop 1"
                                                                     << "t 1:listen a 2:listen b";
    // With no other screen to show, the end of a turn sends no ignore and listen pair.
    QTest::newRow("a lone screen keeps the module past its turn")
        << "1 hello; 1 screen_add a; 1 screen_set a -duration 1; tick*3"
        << "t 1:listen a t t";
}

void TestDisplayProtocol::turns()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    ProtocolRig rig;
    QCOMPARE(rig.run(script), expected);
}

// A key that reaches a client reads back as "2:key Up"; "key Up?" is the rig's own entry for when
// pressKey() returns false. Client 3 never adds a screen, so it can get keys only by asking for
// them as a client.
void TestDisplayProtocol::keys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // Client 1's screen is shown; client 2's waits its turn.
    const QString shown =
        QStringLiteral("1 hello; 2 hello; 3 hello; 1 screen_add a; 2 screen_add b; tick;");

    QTest::newRow("no one asked for it") << shown + "key Up"
                                         << "t 1:listen a key Up?";
    QTest::newRow("the only taker gets it, shown or not") << shown + "2 client_add_key Up; key Up"
                                                          << "t 1:listen a 2:key Up";
    // Client 2 asked first, so the order of asking does not decide; the shown screen does.
    QTest::newRow("the shown screen's client before other shared takers")
        << shown + "2 client_add_key Up; 1 client_add_key -shared Up; key Up"
        << "t 1:listen a 1:key Up";
    QTest::newRow("an exclusive taker before the shown screen's own key")
        << shown + "1 screen_add_key a Up; 3 client_add_key -exclusively Up; key Up"
        << "t 1:listen a 3:key Up";
    // Down was free, but the line is refused as a whole because of Up. The last press proves it:
    // "key Down?" means that no one holds Down.
    QTest::newRow("exclusive refused over a shared one, the whole line")
        << shown + "1 client_add_key Up; 3 client_add_key -exclusively Down Up; key Up; key Down"
        << "t 1:listen a 3:huh? Key Up is taken by another client 1:key Up key Down?";
    QTest::newRow("no sharing an exclusive key")
        << shown + "3 client_add_key -exclusively Up; 1 client_add_key Up; key Up"
        << "t 1:listen a 1:huh? Key Up is taken by another client 3:key Up";
    // The first Enter finds a shown, so the key of b does not count. The duration of 1 makes the
    // next tick hand over to b, and the second Enter arrives.
    QTest::newRow("a screen's key only while it is shown")
        << shown +
               "2 screen_add_key b Enter; key Enter; 1 screen_set a -duration 1; tick; key Enter"
        << "t 1:listen a key Enter? t 1:ignore a 2:listen b 2:key Enter";
    QTest::newRow("dropped key") << shown + "1 key_add Up; 1 key_del Up; key Up"
                                 << "t 1:listen a key Up?";
    // The key was exclusive, so if it outlived its client it would stay blocked for the others.
    QTest::newRow("a client's keys go with it")
        << shown + "3 client_add_key -exclusively Up; drop 3; key Up"
        << "t 1:listen a key Up?";
}

void TestDisplayProtocol::keys()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    ProtocolRig rig;
    QCOMPARE(rig.run(script), expected);
}

// Fills a client with screens and then one screen with widgets up to the limit, and checks that
// one more is refused. The loops use the constants, but the messages spell out 64 and 256, so a
// changed limit has to be changed here too.
void TestDisplayProtocol::limits()
{
    ProtocolRig rig;
    rig.run(QStringLiteral("1 hello"));
    QString script;
    for (int i = 0; i < DisplayProtocol::MaxScreensPerClient; ++i)
        script += QStringLiteral("1 screen_add s%1;").arg(i);
    // Quiet drops the success answers, so an empty result means that not one of the commands was
    // refused.
    QCOMPARE(rig.run(script), QString());
    QCOMPARE(rig.run(QStringLiteral("1 screen_add more")),
             QStringLiteral("1:huh? Too many screens (64)"));
    // Another client has screens of its own.
    QVERIFY(!rig.run(QStringLiteral("2 hello; 2 screen_add s0")).contains(u'?'));

    script.clear();
    for (int i = 0; i < DisplayProtocol::MaxWidgetsPerScreen; ++i)
        script += QStringLiteral("1 widget_add s0 w%1 string;").arg(i);
    QCOMPARE(rig.run(script), QString());
    QCOMPARE(rig.run(QStringLiteral("1 widget_add s0 more string")),
             QStringLiteral("1:huh? Too many widgets (256)"));
    // Room again once one goes.
    QCOMPARE(rig.run(QStringLiteral("1 widget_del s0 w0; 1 widget_add s0 more string")), QString());
}

// After bye the protocol asks for the connection to be closed and ignores further lines from that
// client. The screen_add gets no answer, not even a huh, and adds no screen.
void TestDisplayProtocol::byeClosesAndIgnoresTheRest()
{
    ProtocolRig rig;
    QSignalSpy closed(&rig.protocol, &DisplayProtocol::closeClient);
    QCOMPARE(rig.run(QStringLiteral("1 hello; 1 bye; 1 screen_add a"), false),
             QStringLiteral(
                 "1:connect LCDproc 0.5.9 protocol 0.3 lcd wid 20 hgt 4 cellwid 5 cellhgt 8"));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().value<DisplayProtocol::ClientId>(), 1u);
    // The signal is only a request: the client stays in the list until removeClient() is called,
    // so first() has an entry to read here.
    QCOMPARE(rig.protocol.clients().first().screens, 0);
}

void TestDisplayProtocol::followsTheShownScreen()
{
    ProtocolRig rig;
    // Both spies are set up before the first command, so they also record what joining causes.
    QSignalSpy shown(&rig.protocol, &DisplayProtocol::shownScreenChanged);
    QSignalSpy clients(&rig.protocol, &DisplayProtocol::clientsChanged);

    rig.run(QStringLiteral("1 hello; 1 screen_add C; tick"));
    // The client has not given a name yet, so the peer name stands in for it.
    QCOMPARE(rig.protocol.shownScreen(), QStringLiteral("peer1: C"));
    // Naming the client changes the text of the screen already shown, so the signal must come
    // without a tick.
    rig.run(QStringLiteral("1 client_set -name lcdproc"));
    rig.run(QStringLiteral("drop 1"));
    QCOMPARE(rig.protocol.shownScreen(), QStringLiteral("Server screen"));

    // Collects the text carried by every signal. Exactly three are expected: adding the screen
    // sends none before the tick shows it.
    QStringList seen;
    for (const QList<QVariant> &args : std::as_const(shown))
        seen << args.first().toString();
    QCOMPARE(seen, (QStringList{"peer1: C", "lcdproc: C", "Server screen"}));
    // Joined, screen added, named, left.
    QCOMPARE(clients.count(), 4);
    QVERIFY(rig.protocol.clients().isEmpty());
}

QTEST_GUILESS_MAIN(TestDisplayProtocol)
#include "tst_displayprotocol.moc"
