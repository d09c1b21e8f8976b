#include "ProtocolRig.h"

#include <QTest>

using PanelGeometry::DisplayType;

namespace {

// Client 1's screen, shown, without the heartbeat in the corner.
const QString Shown =
    QStringLiteral("1 hello; 1 screen_add s; 1 screen_set s -heartbeat off; tick;");

QString rows(const QStringList &rows)
{
    return rows.join(u'|');
}

} // namespace

class TestScreenRendering : public QObject {
    Q_OBJECT

private slots:
    void widgets_data();
    void widgets();
    void serverScreen_data();
    void serverScreen();
    void cursorAndBacklight_data();
    void cursorAndBacklight();
    void glyphs_data();
    void glyphs();
};

void TestScreenRendering::widgets_data()
{
    QTest::addColumn<DisplayType>("size");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    const DisplayType oneBy8{1, 8};
    const DisplayType twoBy16{2, 16};
    const DisplayType fourBy20{4, 20};
    const QString blank20(20, u' ');

    QTest::newRow("string clipped at the right edge")
        << twoBy16 << "1 widget_add s w string; 1 widget_set s w 14 1 Hello"
        << "             Hel|                ";
    QTest::newRow("string below the module draws nothing")
        << twoBy16 << "1 widget_add s w string; 1 widget_set s w 1 3 Hello"
        << "                |                ";
    QTest::newRow("control characters drawn as blanks")
        << oneBy8 << "1 widget_add s w string; 1 widget_set s w 1 1 \"a\\tb\\nc\""
        << "a b c   ";
    QTest::newRow("a widget added later draws over")
        << oneBy8
        << "1 widget_add s a string; 1 widget_add s b string; 1 widget_set s b 3 1 XY;"
           "1 widget_set s a 1 1 abcdef"
        << "abXYef  ";
    QTest::newRow("a widget never set draws nothing")
        << oneBy8 << "1 widget_add s w string; 1 widget_add s t title"
        << "        ";
    QTest::newRow("title bar") << DisplayType{2, 20}
                               << "1 widget_add s t title; 1 widget_set s t Title"
                               << "## Title ###########|" + blank20;
    QTest::newRow("title too long goes to and fro")
        << DisplayType{1, 10} << "1 widget_add s t title; 1 widget_set s t ABCDEFGHI; tick*12"
        << "## DEFGHI ";
    QTest::newRow("title follows a new module size")
        << DisplayType{1, 10} << "1 widget_add s t title; 1 widget_set s t Title; size 2x16"
        << "## Title #######|                ";
    QTest::newRow("hbar: full cells and a part")
        << twoBy16 << "1 widget_add s b hbar; 1 widget_set s b 2 2 23"
        << "                | ####3          ";
    QTest::newRow("hbar clipped at the edge")
        << oneBy8 << "1 widget_add s b hbar; 1 widget_set s b 6 1 400"
        << "     ###";
    QTest::newRow("hbar of nothing") << oneBy8 << "1 widget_add s b hbar; 1 widget_set s b 1 1 0"
                                     << "        ";
    QTest::newRow("vbar grows up from its row")
        << fourBy20 << "1 widget_add s b vbar; 1 widget_set s b 2 4 19"
        << " " + blank20.left(19) + "| c" + blank20.left(18) + "| #" + blank20.left(18) + "| #" +
               blank20.left(18);
    QTest::newRow("vbar clipped at the top")
        << twoBy16 << "1 widget_add s b vbar; 1 widget_set s b 1 2 60"
        << "#               |#               ";
    QTest::newRow("big digit and colon on four rows")
        << fourBy20
        << "1 widget_add s n num; 1 widget_set s n 1 2; 1 widget_add s c num; 1 widget_set s c 4 10"
        << "TT# " + blank20.left(16) + "|BB#." + blank20.left(16) + "|#  ." + blank20.left(16) +
               "|#BB " + blank20.left(16);
    QTest::newRow("big digit on two rows")
        << twoBy16 << "1 widget_add s n num; 1 widget_set s n 3 8"
        << "  #=#           |  #B#           ";
    QTest::newRow("plain digits on one row")
        << oneBy8
        << "1 widget_add s n num; 1 widget_set s n 1 4; 1 widget_add s c num; 1 widget_set s c 2 10"
        << "4:      ";
    QTest::newRow("scroller: short text stays")
        << oneBy8 << "1 widget_add s r scroller; 1 widget_set s r 1 1 8 1 h 1 Hi; tick*5"
        << "Hi      ";
    QTest::newRow("scroller: long text goes to and fro")
        << oneBy8 << "1 widget_add s r scroller; 1 widget_set s r 1 1 8 1 h 1 ABCDEFGHIJ; tick*3"
        << "BCDEFGHI";
    QTest::newRow("scroller: negative speed takes steps a tick")
        << oneBy8 << "1 widget_add s r scroller; 1 widget_set s r 1 1 8 1 h -2 ABCDEFGHIJ; tick"
        << "CDEFGHIJ";
    QTest::newRow("scroller: kept in its box")
        << oneBy8 << "1 widget_add s r scroller; 1 widget_set s r 3 1 6 1 h 0 ABCDEFGH"
        << "  ABCD  ";
    QTest::newRow("scroller: marquee goes round")
        << oneBy8 << "1 widget_add s r scroller; 1 widget_set s r 1 1 8 1 m 1 ABC; tick*2"
        << "C     AB";
    QTest::newRow("scroller: vertical by lines")
        << DisplayType{2, 8}
        << "1 widget_add s r scroller; 1 widget_set s r 1 1 4 2 v 2 ABCDEFGHIJKL; tick*2"
        << "EFGH    |IJKL    ";
    QTest::newRow("frame shows its part, then scrolls")
        << DisplayType{3, 10}
        << "1 widget_add s f frame; 1 widget_set s f 3 2 8 3 6 4 v 4;"
           "1 widget_add s a string -in f; 1 widget_set s a 1 1 one;"
           "1 widget_add s b string -in f; 1 widget_set s b 1 2 two;"
           "1 widget_add s c string -in f; 1 widget_set s c 1 3 three;"
           "1 widget_add s d string -in f; 1 widget_set s d 2 4 fourfour; tick*8"
        << "          |  three   |   fourf  ";
    QTest::newRow("frame in a frame, cut by both")
        << DisplayType{2, 10}
        << "1 widget_add s f frame; 1 widget_set s f 2 1 9 2 8 2 v 0;"
           "1 widget_add s g frame -in f; 1 widget_set s g 2 2 4 2 3 1 h 0;"
           "1 widget_add s a string -in g; 1 widget_set s a 1 1 ABCDEF"
        << "          |  ABC     ";
    QTest::newRow("a deleted frame takes its widgets")
        << oneBy8
        << "1 widget_add s f frame; 1 widget_set s f 1 1 8 1 8 1 v 0;"
           "1 widget_add s a string -in f; 1 widget_set s a 1 1 Inside; 1 widget_del s f;"
           "1 widget_add s a string"
        << "        ";
    QTest::newRow("icons") << oneBy8
                           << "1 widget_add s a icon; 1 widget_set s a 1 1 ARROW_RIGHT;"
                              "1 widget_add s b icon; 1 widget_set s b 2 1 HEART_OPEN;"
                              "1 widget_add s c icon; 1 widget_set s c 3 1 CHECKBOX_ON;"
                              "1 widget_add s d icon; 1 widget_set s d 4 1 BLOCK_FILLED"
                           << QStringLiteral("\u2192h%#    ");
    QTest::newRow("heartbeat, filled") << DisplayType{2, 8} << "1 screen_set s -heartbeat on"
                                       << "       H|        ";
    QTest::newRow("heartbeat, open half a second on")
        << DisplayType{2, 8} << "1 screen_set s -heartbeat open; tick*4"
        << "       h|        ";
    QTest::newRow("screen narrower than the module")
        << twoBy16 << "1 screen_set s -wid 8; 1 widget_add s t title; 1 widget_set s t Hi"
        << "## Hi ##        |                ";
}

void TestScreenRendering::widgets()
{
    QFETCH(DisplayType, size);
    QFETCH(QString, script);
    QFETCH(QString, expected);

    ProtocolRig rig(size);
    const QString log = rig.run(Shown + script);
    QVERIFY2(!log.contains(QLatin1String("huh?")), qPrintable(log));
    QCOMPARE(rows(rig.rows()), expected);
}

void TestScreenRendering::serverScreen_data()
{
    QTest::addColumn<DisplayType>("size");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2x40") << DisplayType{2, 40}
                          << "Tavelo display server                   |Clients: 2  Screens: 1" +
                                 QString(18, u' ');
    QTest::newRow("2x20") << DisplayType{2, 20} << "Tavelo server       |Clients:2 Screens:1 ";
    QTest::newRow("4x16") << DisplayType{4, 16}
                          << "Tavelo server   |Cli:2 Scr:1     |                |                ";
    QTest::newRow("1x8") << DisplayType{1, 8} << "Tavelo  ";
}

void TestScreenRendering::serverScreen()
{
    QFETCH(DisplayType, size);
    QFETCH(QString, expected);

    ProtocolRig rig(size);
    // A hidden screen is no screen to show.
    rig.run(
        QStringLiteral("1 hello; 2 hello; 1 screen_add s; 1 screen_set s -priority hidden; tick"));
    QCOMPARE(rig.protocol.shownScreen(), QStringLiteral("Server screen"));
    QCOMPARE(rows(rig.rows()), expected);
}

void TestScreenRendering::cursorAndBacklight_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Frame::Cursor>("cursor");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("backlight");

    QTest::newRow("plain") << "" << Frame::Cursor::Off << 0 << 0 << true;
    QTest::newRow("underline cursor") << "1 screen_set s -cursor under -cursor_x 3 -cursor_y 2"
                                      << Frame::Cursor::Underline << 1 << 2 << true;
    QTest::newRow("cursor on is the block")
        << "1 screen_set s -cursor on" << Frame::Cursor::Block << 0 << 0 << true;
    QTest::newRow("cursor off the module")
        << "1 screen_set s -cursor block -cursor_x 17" << Frame::Cursor::Off << 0 << 0 << true;
    QTest::newRow("client's backlight off")
        << "1 backlight off" << Frame::Cursor::Off << 0 << 0 << false;
    QTest::newRow("screen's backlight before the client's")
        << "1 backlight off; 1 screen_set s -backlight on" << Frame::Cursor::Off << 0 << 0 << true;
    QTest::newRow("toggled twice")
        << "1 backlight toggle; 1 backlight toggle" << Frame::Cursor::Off << 0 << 0 << true;
    QTest::newRow("blinking, in its dark half")
        << "1 screen_set s -backlight blink; tick*3" << Frame::Cursor::Off << 0 << 0 << false;
    QTest::newRow("flashing, between flashes")
        << "1 screen_set s -backlight flash; tick" << Frame::Cursor::Off << 0 << 0 << true;
}

void TestScreenRendering::cursorAndBacklight()
{
    QFETCH(QString, script);
    QFETCH(Frame::Cursor, cursor);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, backlight);

    ProtocolRig rig(DisplayType{2, 16});
    QVERIFY(!rig.run(Shown + script).contains(QLatin1String("huh?")));
    const Frame frame = rig.protocol.frame();
    QCOMPARE(frame.cursor, cursor);
    QCOMPARE(frame.cursorRow, row);
    QCOMPARE(frame.cursorColumn, column);
    QCOMPARE(frame.backlight, backlight);
}

void TestScreenRendering::glyphs_data()
{
    QTest::addColumn<FrameCell>("cell");
    QTest::addColumn<QString>("dots");
    QTest::addColumn<QString>("standIn");

    // Rows top first, five dots each.
    QTest::newRow("hbar 1") << ServerGlyphs::hbarPart(1) << "10 10 10 10 10 10 10 10"
                            << " ";
    QTest::newRow("hbar 2") << ServerGlyphs::hbarPart(2) << "18 18 18 18 18 18 18 18"
                            << " ";
    QTest::newRow("hbar 3") << ServerGlyphs::hbarPart(3) << "1c 1c 1c 1c 1c 1c 1c 1c"
                            << QStringLiteral("\u2588");
    QTest::newRow("hbar 4") << ServerGlyphs::hbarPart(4) << "1e 1e 1e 1e 1e 1e 1e 1e"
                            << QStringLiteral("\u2588");
    QTest::newRow("vbar 1") << ServerGlyphs::vbarPart(1) << "00 00 00 00 00 00 00 1f"
                            << " ";
    QTest::newRow("vbar 3") << ServerGlyphs::vbarPart(3) << "00 00 00 00 00 1f 1f 1f"
                            << " ";
    QTest::newRow("vbar 4") << ServerGlyphs::vbarPart(4) << "00 00 00 00 1f 1f 1f 1f"
                            << QStringLiteral("\u2588");
    QTest::newRow("vbar 7") << ServerGlyphs::vbarPart(7) << "00 1f 1f 1f 1f 1f 1f 1f"
                            << QStringLiteral("\u2588");
    QTest::newRow("digit top") << ServerGlyphs::bigDigitPart('T') << "1f 1f 1f 00 00 00 00 00"
                               << QStringLiteral("\u2580");
    QTest::newRow("filled heart") << ServerGlyphs::heart(true) << "00 0a 1f 1f 0e 04 00 00"
                                  << QStringLiteral("\u2665");
}

void TestScreenRendering::glyphs()
{
    QFETCH(FrameCell, cell);
    QFETCH(QString, dots);
    QFETCH(QString, standIn);

    QVERIFY(cell.hasGlyph);
    QStringList rows;
    for (const std::uint8_t row : cell.glyph)
        rows << QStringLiteral("%1").arg(row, 2, 16, QLatin1Char('0'));
    QCOMPARE(rows.join(u' '), dots);
    QCOMPARE(QString::fromUcs4(&cell.character, 1), standIn);
}

QTEST_GUILESS_MAIN(TestScreenRendering)
#include "tst_screenrendering.moc"
