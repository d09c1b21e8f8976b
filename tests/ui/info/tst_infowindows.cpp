/*
 * Drives the connection, help and about windows as a user would, with key presses and mouse
 * clicks, and reads the result back from their child widgets. The children are found by object
 * name, so renaming one in a window breaks the lookup here. Expected wiring texts and drawings
 * come from the same functions that describe the wirings, such as connectionLines() and
 * backpackSchematic(), while the help text and its colours are written out in full. The tests
 * build their own windows and share no fixture. The one global they change, the application's
 * version, is put back at once.
 */
#include "hd44780/CharacterRom.h"
#include "ui/info/AboutPicture.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/BackpackSchematic.h"
#include "ui/info/BridgeSchematic.h"
#include "ui/info/ConnectionSchematic.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/FourBitSchematic.h"
#include "ui/info/HelpWindow.h"
#include "ui/info/LinkAddresses.h"
#include "ui/info/SchematicView.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/TextBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

// The connection, help and about windows: what they show, what the user may
// change in them, their links and the about box's animation.
class TestInfoWindows : public QObject {
    Q_OBJECT

private slots:
    void connectionMemosAreReadOnly_data();
    void connectionMemosAreReadOnly();
    void connectionCloseHides();
    void connectionTurnsToTheBridge();
    void connectionShowsTheWiring_data();
    void connectionShowsTheWiring();
    void helpParagraphs();
    void helpMarks_data();
    void helpMarks();
    void helpIsReadOnly();
    void links_data();
    void links();
    void aboutTexts();
    void aboutShowsTheVersion();
    void escapeCloses_data();
    void escapeCloses();
    void aboutPicturePlaysOnce();
};

namespace {

// The document belongs to the text browser inside help, so the pointer is good only as long as
// that window exists.
QTextDocument *helpDocument(HelpWindow &help)
{
    return help.findChild<QTextBrowser *>(QStringLiteral("RTFLabel1"))->document();
}

// Turns a wiring text into its parsed form for rows and tests. A text that does not parse ends the
// program through qFatal() with the parser's reason, so callers get a value they need not check.
ModuleWiring parsedWiring(const char *text)
{
    std::string error;
    const std::optional<ModuleWiring> wiring = parseModuleWiring(text, &error);
    if (!wiring)
        qFatal("%s: %s", text, error.c_str());
    return *wiring;
}

} // namespace

void TestInfoWindows::connectionMemosAreReadOnly_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("bridge");

    // The second column tells the test whether the page must be turned before the memo can be
    // seen.
    QTest::newRow("parallel port wiring") << "Memo1" << false;
    QTest::newRow("serial bridge wiring") << "BridgeMemo" << true;
}

void TestInfoWindows::connectionMemosAreReadOnly()
{
    QFETCH(QString, memo);
    QFETCH(bool, bridge);

    ConnectionWindow window;
    auto *text = window.findChild<TextBox *>(memo);
    QVERIFY(text);
    // The text is split at its line breaks and compared as a list, which also fixes the number of
    // lines.
    QCOMPARE(text->toPlainText().split(QLatin1Char('\n')),
             bridge ? bridgeLines() : connectionLines());
    QVERIFY(text->isReadOnly());

    window.show();
    // The bridge's memo starts out hidden, so the page is turned first and the keys go to a box
    // that is on show.
    if (bridge)
        window.findChild<QPushButton *>(QStringLiteral("WiringButton"))->click();
    text->setFocus();
    const QString before = text->toPlainText();
    // Ctrl+End takes the cursor to the end of the text, where Return, letters and Backspace would
    // all change a box that could be edited. It also leaves the cursor where Shift+Home, further
    // down, has a line to select.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Return);
    // Backspace takes away one character at most, so it could not undo these letters and hide that
    // they had been accepted.
    QTest::keyClicks(text, QStringLiteral("my note"));
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(text->toPlainText(), before);
    // The keyboard still selects, to copy a line.
    QTest::keyClick(text, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(text->textCursor().hasSelection());
}

void TestInfoWindows::connectionCloseHides()
{
    ConnectionWindow window;
    window.show();
    auto *close = window.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    QVERIFY(close);
    // The & marks the letter used as the keyboard shortcut, so the comparison covers that as well
    // as the word.
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    QVERIFY(!close->icon().isNull());
    QTest::mouseClick(close, Qt::LeftButton);
    // The window is a local object, so it still exists after the click and can be asked whether it
    // is hidden.
    QVERIFY(window.isHidden());
}

void TestInfoWindows::connectionTurnsToTheBridge()
{
    ConnectionWindow window;
    window.show();
    auto *button = window.findChild<QPushButton *>(QStringLiteral("WiringButton"));
    auto *image = window.findChild<QWidget *>(QStringLiteral("Image1"));
    auto *memo = window.findChild<TextBox *>(QStringLiteral("Memo1"));
    auto *bridgeImage = window.findChild<QWidget *>(QStringLiteral("BridgeImage"));
    auto *bridgeMemo = window.findChild<TextBox *>(QStringLiteral("BridgeMemo"));
    // The five lookups are checked together before any pointer is used, since findChild() returns
    // null for a name it does not find.
    QVERIFY(button && image && memo && bridgeImage && bridgeMemo);
    QCOMPARE(bridgeMemo->toPlainText().split(QLatin1Char('\n')), bridgeLines());
    // Screen readers take this description from the widget.
    QVERIFY(!bridgeMemo->accessibleDescription().isEmpty());

    // Each press shows the other page, in the same places.
    const QStringList captions{QStringLiteral("Serial &bridge"), QStringLiteral("&Parallel port")};
    // Passes 0 and 2 expect the parallel port page and pass 1 the bridge, so the button is tried
    // in both directions. The checks come before the click, which means that the third click
    // leaves the bridge in front when the loop ends.
    for (int press = 0; press < 3; ++press) {
        const bool bridge = press % 2 == 1;
        // The caption names the page that the next press leads to, not the one on show:
        // captions[0], about the bridge, goes with the parallel port page.
        QCOMPARE(button->text(), captions[bridge ? 1 : 0]);
        QCOMPARE(image->isVisible(), !bridge);
        QCOMPARE(memo->isVisible(), !bridge);
        QCOMPARE(bridgeImage->isVisible(), bridge);
        QCOMPARE(bridgeMemo->isVisible(), bridge);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(bridgeImage->geometry(), image->geometry());
    QCOMPARE(bridgeMemo->geometry(), memo->geometry());
}

void TestInfoWindows::connectionShowsTheWiring_data()
{
    // A row holds a wiring text with the lines and wires the window must show for it. The polygons
    // are compared point by point, so a drawing of another wiring cannot pass by having the same
    // number of lines.
    QTest::addColumn<QString>("wiring");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QPolygonF>>("wires");

    QTest::newRow("8-bit") << "8bit" << connectionLines() << connectionSchematic().wires;
    QTest::newRow("4-bit") << "4bit" << fourBitLines() << fourBitSchematic().wires;
    // The default pins are the map that a plain "i2c" must give, together with address 0x27.
    const ModuleWiring::BackpackPins common;
    QTest::newRow("backpack at 0x27")
        << "i2c" << backpackLines(common, 0x27) << backpackSchematic(common, 0x27).wires;
    // The expected page is built from the parsed pins and address, so this row checks that the
    // window hands both on. Its map differs from the default one, and its address is 0x3F instead
    // of 0x27.
    const ModuleWiring other = parsedWiring("i2c@0x3F:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3");
    QTest::newRow("backpack, other map, at 0x3F")
        << "i2c@0x3F:rs=6,rw=5,e=4,bl=7,d4=0,d5=1,d6=2,d7=3"
        << backpackLines(other.pins, other.address)
        << backpackSchematic(other.pins, other.address).wires;
}

void TestInfoWindows::connectionShowsTheWiring()
{
    QFETCH(QString, wiring);
    QFETCH(QStringList, lines);
    QFETCH(QList<QPolygonF>, wires);

    ConnectionWindow window;
    window.show();
    auto *button = window.findChild<QPushButton *>(QStringLiteral("WiringButton"));
    auto *image = window.findChild<SchematicView *>(QStringLiteral("Image1"));
    auto *memo = window.findChild<TextBox *>(QStringLiteral("Memo1"));
    auto *bridgeImage = window.findChild<QWidget *>(QStringLiteral("BridgeImage"));
    QVERIFY(button && image && memo && bridgeImage);
    // The text is parsed again here because the row carries the wiring as a string. The result
    // also decides which bridge page is expected further down.
    const ModuleWiring shown = parsedWiring(qPrintable(wiring));
    // From some other wiring, so that every row changes the page.
    const ModuleWiring before = parsedWiring("i2c@0x20");
    window.showWiring(before);
    window.showWiring(shown);
    // Used both before the bridge has been in front and after turning back from it, so the two
    // visits are held to the same lines, wires and caption.
    const auto wiringPageShows = [&] {
        QVERIFY(image->isVisible() && memo->isVisible() && !bridgeImage->isVisible());
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
        QCOMPARE(image->schematic().wires, wires);
        QCOMPARE(button->text(), QStringLiteral("Serial &bridge"));
    };
    wiringPageShows();
    // A failed QVERIFY or QCOMPARE inside the lambda returns from the lambda alone. Without this
    // question the test would run on after a failure.
    if (QTest::currentTestFailed())
        return;

    // The button still turns to the bridge; a change of wiring meanwhile
    // leaves the bridge in front, and turning back shows the new wiring.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(bridgeImage->isVisible() && !image->isVisible() && !memo->isVisible());
    QCOMPARE(button->text(), QStringLiteral("&Parallel port"));
    // The bridge's page: a backpack on the board's A4 and A5, the other
    // wirings on its own pins.
    const bool backpack = shown.kind == ModuleWiring::Kind::Backpack;
    auto *bridgeMemo = window.findChild<TextBox *>(QStringLiteral("BridgeMemo"));
    QVERIFY(bridgeMemo);
    // A backpack keeps its pins and address on the bridge page, and only the host passed to
    // backpackLines() changes. For "8bit" and "4bit" the page is bridgeLines(), whatever the
    // wiring before it was.
    QCOMPARE(bridgeMemo->toPlainText().split(QLatin1Char('\n')),
             backpack ? backpackLines(shown.pins, shown.address, BackpackHost::BridgeBoard)
                      : bridgeLines());
    // The widget was looked up as a plain QWidget, and schematic() needs the cast. static_cast
    // checks nothing at run time, so the object named BridgeImage has to be a SchematicView.
    QCOMPARE(static_cast<SchematicView *>(bridgeImage)->schematic().wires,
             backpack
                 ? backpackSchematic(shown.pins, shown.address, BackpackHost::BridgeBoard).wires
                 : bridgeSchematic().wires);
    // Both changes arrive while the bridge is in front. Neither may bring the wiring page forward,
    // and the second one must be remembered until the button turns back.
    window.showWiring(before);
    window.showWiring(shown);
    QVERIFY(bridgeImage->isVisible() && !image->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    wiringPageShows();
}

void TestInfoWindows::helpParagraphs()
{
    HelpWindow help;
    QStringList paragraphs;
    // A text block is one paragraph, so the wrapping on screen plays no part. An empty paragraph
    // gives an empty string and keeps its place in the list.
    for (QTextBlock block = helpDocument(help)->begin(); block.isValid(); block = block.next())
        paragraphs << block.text();

    const QString lines[2][4] = {{"Line 1 --->  Lcd Line 1", "Line 2 --->  Lcd Line 3",
                                  "Line 3 --->  Lcd Line 2", "Line 4 --->  Lcd Line 4"},
                                 {"Line 1 --->  Lcd Line 1", "Line 2 --->  Lcd Line 2",
                                  "Line 3 --->  Lcd Line 3", "Line 4 --->  Lcd Line 4"}};
    // Neighbouring literals without a comma between them join into one paragraph, so a comma added
    // or lost here changes the count. The runs of spaces inside the sentences are part of the text
    // compared.
    const QStringList expected{
        "Tavelo",
        "",
        "",
        "Tavelo let you send data to Alphanumeric LCD display with Hitachi HD44780 or "
        "compatible    controller  on board.",
        "You can send chars,words,text files.",
        "It is possible to create custom chars too with  bitmap calculator.",
        "Moreover Tavelo is a great parallel port monitor so you can use it to check the "
        "printer port       status.",
        "",
        "In file menu you'll find the connection diagram to connect lcd display to PC "
        "parallel Port.",
        "The program is very simple to use. Maybe you have to change the delay time if you "
        "have a very      fast PC.",
        "If you can't see anything on your lcd,check the contrast voltage.",
        "",
        "This program has an automatic line feed function for 4 lines display.",
        "In standard 4 lines display the chars are written in this order:",
        "",
        lines[0][0],
        lines[0][1],
        lines[0][2],
        lines[0][3],
        "",
        "With Auto line feed you get :",
        "",
        lines[1][0],
        lines[1][1],
        lines[1][2],
        lines[1][3],
        "",
        "",
        "The Tavelo developers"};
    QCOMPARE(paragraphs, expected);
}

void TestInfoWindows::helpMarks_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");

    const QColor orange(0xFF, 0x80, 0x00);
    // The search takes the first match from the top, so "Tavelo" finds the title in red at 12
    // points and not the later mentions in the body.
    QTest::newRow("title") << "Tavelo" << QColor(Qt::red) << true << 12.0;
    QTest::newRow("controller") << "Hitachi HD44780" << orange << true << 8.0;
    QTest::newRow("compatible") << "compatible" << orange << true << 8.0;
    QTest::newRow("monitor") << "parallel port monitor" << QColor(0x8B, 0x00, 0x8B) << true << 8.0;
    QTest::newRow("diagram") << "connection diagram" << QColor(Qt::blue) << false << 8.0;
    QTest::newRow("line feed") << "automatic line feed function" << QColor(0x00, 0x80, 0x00)
                               << false << 8.0;
    QTest::newRow("plain text") << "You can send chars" << QColor(Qt::black) << false << 8.0;
    QTest::newRow("table line") << "Line 2 --->  Lcd Line 3" << QColor(Qt::black) << false << 8.0;
    QTest::newRow("signature") << "The Tavelo developers" << QColor(Qt::black) << true << 10.0;
}

void TestInfoWindows::helpMarks()
{
    QFETCH(QString, fragment);
    QFETCH(QColor, colour);
    QFETCH(bool, bold);
    QFETCH(qreal, points);

    HelpWindow help;
    QTextDocument *document = helpDocument(help);
    // The returned cursor has the match selected, and it is null when the text does not occur.
    QTextCursor found = document->find(fragment, 0, QTextDocument::FindCaseSensitively);
    QVERIFY(!found.isNull());
    // The format of the fragment's last character, as the cursor reports it.
    const QTextCharFormat format = found.charFormat();
    QCOMPARE(format.foreground().color(), colour);
    // Weights heavier than Bold count as bold too, and a row with false needs a weight below it.
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontPointSize(), points);
    // A fragment marked differently from its paragraph starts with its mark.
    QTextCursor first(document);
    // A cursor reports the format of the character before it, so it stands one past the start to
    // read the fragment's first character. Together with the check at the end, this catches a mark
    // that begins late or stops early.
    first.setPosition(found.selectionStart() + 1);
    QCOMPARE(first.charFormat().foreground().color(), colour);
}

void TestInfoWindows::helpIsReadOnly()
{
    HelpWindow help;
    auto *text = help.findChild<QTextBrowser *>(QStringLiteral("RTFLabel1"));
    QVERIFY(text->isReadOnly());
    const QString before = text->toPlainText();
    help.show();
    text->setFocus();
    // If the box took these keys, five letters would go in and Backspace would remove one, so the
    // text would still differ from before.
    QTest::keyClicks(text, QStringLiteral("typed"));
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(text->toPlainText(), before);
}

void TestInfoWindows::links_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");

    // The web link is HyperlinkLabel1 in the help window and HyperlinkLabel3 in the about box,
    // while the mail link has the same name in both.
    QTest::newRow("help, web") << "help"
                               << "HyperlinkLabel1" << webAddress();
    QTest::newRow("help, mail") << "help"
                                << "HyperlinkLabel2" << mailAddress();
    QTest::newRow("about, web") << "about"
                                << "HyperlinkLabel3" << webAddress();
    QTest::newRow("about, mail") << "about"
                                 << "HyperlinkLabel2" << mailAddress();
}

void TestInfoWindows::links()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, address);

    // One pointer to the common base holds either window and deletes it through QWidget's virtual
    // destructor.
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("help"))
        shown = std::make_unique<HelpWindow>();
    else
        shown = std::make_unique<AboutWindow>();
    auto *link = shown->findChild<LinkLabel *>(label);
    QVERIFY(link);
    QCOMPARE(link->text(), address);
    QCOMPARE(link->height(), LinkLabel::DesignHeight);
    // The build's addresses are ones the label will open.
    QVERIFY(LinkLabel::mayOpen(QUrl(address, QUrl::StrictMode)));
    // Only the mail address has its scheme fixed, as mailto. For a web address the conditional
    // below gives back the scheme itself, so that row leaves it open.
    const QString scheme = QUrl(address).scheme();
    QCOMPARE(scheme, address == mailAddress() ? QStringLiteral("mailto") : scheme);
    // The label's lower right corner is carried into the window's coordinates, so a label that ran
    // past the right or bottom edge would fail.
    QVERIFY(shown->rect().contains(link->mapTo(shown.get(), link->rect().bottomRight())));
}

void TestInfoWindows::aboutTexts()
{
    AboutWindow about;
    auto *name = about.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *credit = about.findChild<QLabel *>(QStringLiteral("Label2"));
    QCOMPARE(name->text(), QStringLiteral("TAVELO"));
    QVERIFY(name->font().bold());
    // pixelSize() gives -1 for a font whose size was set in points, so this also requires a size
    // set in pixels.
    QCOMPARE(name->font().pixelSize(), 16);
    // The wording of the credit is left open, and only its presence and its look are checked.
    QVERIFY(!credit->text().isEmpty());
    QVERIFY(credit->font().bold());
    QCOMPARE(credit->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
}

void TestInfoWindows::aboutShowsTheVersion()
{
    // The version belongs to the whole process, so the old one is kept and put back as soon as the
    // window is built. The label is read after that and must still say 1.2.3, which means the
    // window has to take the version in its constructor.
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    AboutWindow about;
    QCoreApplication::setApplicationVersion(version);

    auto *label = about.findChild<QLabel *>(QStringLiteral("versionLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Version 1.2.3"));
    // A child counts as visible only once its window is shown, so show() has to come before the
    // check.
    about.show();
    QVERIFY(label->isVisible());
    // Clear of the links below it and inside the window.
    QVERIFY(about.rect().contains(label->mapTo(&about, label->rect().bottomRight())));
    // The label and the links are both mapped to the window's coordinates before their rectangles
    // are compared, because they need not have the same parent.
    for (LinkLabel *link : about.findChildren<LinkLabel *>()) {
        QVERIFY(!QRect(label->mapTo(&about, QPoint()), label->size())
                     .intersects(QRect(link->mapTo(&about, QPoint()), link->size())));
    }
}

void TestInfoWindows::escapeCloses_data()
{
    QTest::addColumn<QString>("window");

    QTest::newRow("help") << "help";
    QTest::newRow("about") << "about";
}

void TestInfoWindows::escapeCloses()
{
    QFETCH(QString, window);

    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("help"))
        shown = std::make_unique<HelpWindow>();
    else
        shown = std::make_unique<AboutWindow>();
    // The focus is looked up at each call, as a Tab moves it. When no widget has it, the key goes
    // to the window itself.
    const auto focused = [&] {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : shown.get();
    };
    // Wherever the focus is in it: where it first lands, on the next control.
    for (int tabs = 0; tabs < 2; ++tabs) {
        // The Escape that ends the first pass hides the window, so it is shown again for the
        // second, which presses Tab once before Escape.
        shown->show();
        // QApplication::focusWidget() can be null until the window is active, so the test waits
        // for that before it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Escape);
        // The message gives the number of Tabs pressed, which tells the two passes apart when one
        // fails.
        QVERIFY2(shown->isHidden(), qPrintable(QString::number(tabs)));
    }
}

void TestInfoWindows::aboutPicturePlaysOnce()
{
    // Seven different frames: the cell fills up, row by row.
    QSet<QByteArray> frames;
    for (int i = 0; i < AboutPicture::FrameCount; ++i) {
        const AboutPicture::Frame frame = AboutPicture::frame(i);
        // The eight row bytes and the lamp make up one key, so frames that differ in the lamp
        // alone count as different. The set drops repeats, and its size equals FrameCount only if
        // no two frames are the same.
        frames.insert(QByteArray(reinterpret_cast<const char *>(frame.rows.data()), 8) +
                      char(frame.lamp));
    }
    QCOMPARE(frames.size(), AboutPicture::FrameCount);
    // The last frame, on which it rests, is the whole letter.
    QCOMPARE(AboutPicture::frame(AboutPicture::FrameCount - 1).rows,
             CharacterRom::glyph(CharacterRom::Variant::A00, 'T'));

    AboutWindow about;
    auto *picture = about.findChild<AboutPicture *>(QStringLiteral("GIFImage1"));
    QVERIFY(picture);
    // The animation must wait for the window to be shown; building the window does not start it.
    QVERIFY(!picture->isPlaying());

    // The second showing finds the picture at rest on its last frame and must start it again from
    // frame 0.
    for (int showing = 0; showing < 2; ++showing) {
        about.show();
        QVERIFY(picture->isPlaying());
        QCOMPARE(picture->currentFrame(), 0);
        QList<int> seen{0};
        // Looking twice in each frame's time lets no frame slip by, and a number seen twice
        // running is noted once. The frame is read after the wait, so the last one is recorded
        // even if the play stopped during that wait.
        while (picture->isPlaying()) {
            QTest::qWait(AboutPicture::FrameMs / 2);
            if (seen.last() != picture->currentFrame())
                seen << picture->currentFrame();
        }
        QCOMPARE(seen, QList<int>({0, 1, 2, 3, 4, 5, 6}));
        // It rests on the last frame rather than starting over.
        QTest::qWait(AboutPicture::FrameMs * 2);
        QCOMPARE(picture->currentFrame(), AboutPicture::FrameCount - 1);
        QVERIFY(!picture->isPlaying());
        // Closing hides the window, so that the next pass has a fresh show() to start the picture.
        about.close();
    }
}

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
