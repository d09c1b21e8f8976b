#include "DisplayTypeCaption.h"
#include "Latches.h"
#include "LcdRig.h"
#include "lcd/TextSender.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(CharacterRom::Variant)

// One pass of the text sender over a text: what the LCD latches, where the
// tracked cursor ends, and what the status bar is told.
class TestTextPass : public QObject {
    Q_OBJECT

private slots:
    void init();

    void byteClasses_data();
    void byteClasses();
    void pass_data();
    void pass();
    void exactBusOfALineBreak();
    void charactersAreAlwaysData();
    void exactBusOfTypedText_data();
    void exactBusOfTypedText();
    void nextSendContinuesTheModel();
    void statusAfterEachCharacter();
    void stopMovesToTheEnd_data();
    void stopMovesToTheEnd();

private:
    std::unique_ptr<LcdRig> m_rig;
    std::unique_ptr<TextSender> m_sender;
};

void TestTextPass::init()
{
    m_rig = std::make_unique<LcdRig>();
    m_rig->link.SetPortBase(0x378);
    m_rig->link.setDelayMs(10);
    m_rig->link.display().selectType(displayType(QStringLiteral("4x16")));
    m_sender = std::make_unique<TextSender>(m_rig->link);
}

void TestTextPass::byteClasses_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<ByteClass>("expected");

    QTest::newRow("0x00") << 0x00 << ByteClass::Control;
    QTest::newRow("0x13") << 0x13 << ByteClass::Control;
    QTest::newRow("0x14") << 0x14 << ByteClass::Ignored;
    QTest::newRow("0x15") << 0x15 << ByteClass::Printable;
    QTest::newRow("space") << 0x20 << ByteClass::Printable;
    QTest::newRow("0x7F") << 0x7F << ByteClass::Printable;
    QTest::newRow("0x80, the ROM's upper half") << 0x80 << ByteClass::Printable;
    QTest::newRow("0xFF") << 0xFF << ByteClass::Printable;
}

void TestTextPass::byteClasses()
{
    QFETCH(int, byte);
    QFETCH(ByteClass, expected);
    QCOMPARE(classifyByte(std::uint8_t(byte)), expected);
}

void TestTextPass::pass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("latched");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("endColumn");

    const QByteArray alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?#$%&*+";
    const auto chars = [&](int from, int count) {
        return QString::fromLatin1(alphabet.mid(from, count));
    };

    QTest::newRow("design text stops at the end of row 1")
        << "4x16" << 1 << 0 << QByteArray("Enter Text here.\r\n") << "Enter Text here." << 1 << 16;
    QTest::newRow("full row: next byte starts row 2")
        << "4x16" << 1 << 16 << QByteArray("Enter Text here.\r\n") << "[C0]Enter Text here." << 2
        << 16;
    QTest::newRow("ABC without a line break sends all three")
        << "4x16" << 1 << 0 << QByteArray("ABC") << "ABC" << 1 << 3;
    QTest::newRow("AB without a line break")
        << "4x16" << 1 << 0 << QByteArray("AB") << "AB" << 1 << 2;
    QTest::newRow("final lone LF skipped")
        << "4x16" << 1 << 0 << QByteArray("AB\n") << "AB" << 1 << 2;
    QTest::newRow("final lone CR skipped")
        << "4x16" << 1 << 0 << QByteArray("AB\r") << "AB" << 1 << 2;
    QTest::newRow("only one final break skipped: the other ends row 1")
        << "4x16" << 1 << 0 << QByteArray("AB\r\n\r\n") << "AB" << 1 << 16;
    QTest::newRow("empty text") << "4x16" << 1 << 0 << QByteArray() << "" << 1 << 0;
    QTest::newRow("Hello World on 4x16: World on row 2")
        << "4x16" << 1 << 0 << QByteArray("Hello\r\nWorld\r\n") << "Hello[C0]World" << 2 << 5;
    QTest::newRow("Hello World on 2x16 keeps both lines")
        << "2x16" << 1 << 0 << QByteArray("Hello\r\nWorld") << "Hello[C0]World" << 2 << 5;
    QTest::newRow("three lines on 4x20")
        << "4x20" << 1 << 0 << QByteArray("line1\r\nline2\r\nline3") << "line1[C0]line2[94]line3"
        << 3 << 5;
    QTest::newRow("a lone CR is one line break")
        << "4x16" << 1 << 0 << QByteArray("A\rB") << "A[C0]B" << 2 << 1;
    QTest::newRow("a lone LF is one line break")
        << "4x16" << 1 << 0 << QByteArray("A\nB") << "A[C0]B" << 2 << 1;
    QTest::newRow("LF CR is two line breaks")
        << "4x16" << 1 << 0 << QByteArray("A\n\rB") << "A[C0][90]B" << 3 << 1;
    QTest::newRow("a line break after a full row moves one row")
        << "4x16" << 1 << 0 << alphabet.left(16) + "\r\nB" << chars(0, 16) + "[C0]B" << 2 << 1;
    QTest::newRow("an empty line after a full row")
        << "4x16" << 1 << 0 << alphabet.left(16) + "\r\n\r\nB" << chars(0, 16) + "[C0][90]B" << 3
        << 1;
    QTest::newRow("a line break on the last row returns home")
        << "2x16" << 2 << 3 << QByteArray("\r\nB") << "[02]B" << 1 << 1;
    QTest::newRow("70 characters on 4x16")
        << "4x16" << 1 << 0 << alphabet.left(70)
        << chars(0, 16) + "[C0]" + chars(16, 16) + "[90]" + chars(32, 16) + "[D0]" + chars(48, 16) +
               "[02]" + chars(64, 6)
        << 1 << 6;
    QTest::newRow("41 characters on 2x20")
        << "2x20" << 1 << 0 << alphabet.left(41)
        << chars(0, 20) + "[C0]" + chars(20, 20) + "[02]" + chars(40, 1) << 1 << 1;
    QTest::newRow("25 characters on 1x8")
        << "1x8" << 1 << 0 << alphabet.left(25)
        << chars(0, 8) + "[02]" + chars(8, 8) + "[02]" + chars(16, 8) + "[02]" + chars(24, 1) << 1
        << 1;
    QTest::newRow("32 characters fill 2x16 without returning home")
        << "2x16" << 1 << 0 << alphabet.left(32) << chars(0, 16) + "[C0]" + chars(16, 16) << 2
        << 16;
    QTest::newRow("4x20 rows 3 and 4 at 0x94 and 0xD4")
        << "4x20" << 1 << 0 << alphabet.left(61)
        << chars(0, 20) + "[C0]" + chars(20, 20) + "[94]" + chars(40, 20) + "[D4]" + chars(60, 1)
        << 4 << 1;
    QTest::newRow("tab ends the row")
        << "4x16" << 1 << 0 << QByteArray("A\tB") << "A[C0]B" << 2 << 1;
    QTest::newRow("accented letter is sent like any other") << "4x16" << 1 << 0
                                                            << QByteArray("A\xE9"
                                                                          "B")
                                                            << QStringLiteral("A\u00E9B") << 1 << 3;
    QTest::newRow("0x14 is neither sent nor counted") << "4x16" << 1 << 0
                                                      << QByteArray("A\x14"
                                                                    "B")
                                                      << "AB" << 1 << 2;
    QTest::newRow("an empty line moves one row more")
        << "4x16" << 1 << 0 << QByteArray("A\r\n\r\nB") << "A[C0][90]B" << 3 << 1;
    QTest::newRow("each further tab costs a row")
        << "4x16" << 1 << 0 << QByteArray("A\t\tB") << "A[C0][90]B" << 3 << 1;
    QTest::newRow("column beyond a narrower type starts a new row")
        << "4x16" << 1 << 25 << QByteArray("AB") << "[C0]AB" << 2 << 2;
    QTest::newRow("row beyond the rows of the type returns home")
        << "2x16" << 3 << 16 << QByteArray("AB") << "[02]AB" << 1 << 2;
}

void TestTextPass::pass()
{
    QFETCH(QString, type);
    QFETCH(int, startRow);
    QFETCH(int, startColumn);
    QFETCH(QByteArray, text);
    QFETCH(QString, latched);
    QFETCH(int, endRow);
    QFETCH(int, endColumn);

    DisplayModel &display = m_rig->link.display();
    display.selectType(displayType(type));
    display.placeCursor(startRow, startColumn);

    m_sender->send(LcdText::fromBytes(text));
    QCOMPARE(latchedBytes(m_rig->log), latched);
    QCOMPARE(display.cursorRow(), endRow);
    QCOMPARE(display.cursorColumn(), endColumn);
}

void TestTextPass::exactBusOfALineBreak()
{
    // Characters and row changes both pause only after the byte; where RS
    // changes it is set with E low before E rises.
    m_sender->send(LcdText::fromBytes("A\nB"));
    QCOMPARE(m_rig->log.joined(),
             QStringLiteral("W 378 41 | P 10 | W 37A 04 | W 37A 00 | "
                            "W 378 C0 | P 10 | W 37A 08 | W 37A 0C | W 37A 08 | "
                            "W 378 42 | P 10 | W 37A 00 | W 37A 04 | W 37A 00"));
}

void TestTextPass::charactersAreAlwaysData()
{
    // CGRAM codes and a character whose code is a line feed's go as data;
    // the text's own tab keeps its rule.
    LcdText text;
    text.appendCharacter(0x00);
    text.appendCharacter('\n');
    text.appendByte('\t');
    text.appendCharacter(0x14);
    m_sender->send(text);
    QCOMPARE(latchedBytes(m_rig->log), QString(QChar(0)) + QChar(0x0A) + "[C0]" + QChar(0x14));
    QCOMPARE(m_rig->link.display().cursorColumn(), 1);
}

void TestTextPass::exactBusOfTypedText_data()
{
    QTest::addColumn<CharacterRom::Variant>("rom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bus");

    const auto cycle = [](const char *value) {
        return QStringLiteral("W 378 %1 | P 10 | W 37A 04 | W 37A 00").arg(QLatin1String(value));
    };
    QTest::newRow("u umlaut on A00 is its F5")
        << CharacterRom::Variant::A00 << QStringLiteral("\u00FC") << cycle("F5");
    QTest::newRow("u umlaut on A02 is its Latin-1 FC")
        << CharacterRom::Variant::A02 << QStringLiteral("\u00FC") << cycle("FC");
    QTest::newRow("degree sign on A00 is the semi-voiced mark")
        << CharacterRom::Variant::A00 << QStringLiteral("\u00B0") << cycle("DF");
    QTest::newRow("euro sign on A02 is its question mark")
        << CharacterRom::Variant::A02 << QStringLiteral("\u20AC") << cycle("3F");
}

void TestTextPass::exactBusOfTypedText()
{
    QFETCH(CharacterRom::Variant, rom);
    QFETCH(QString, text);
    QFETCH(QString, bus);

    m_rig->link.selectRom(rom);
    m_sender->send(m_sender->prepare(text, false));
    QCOMPARE(m_rig->log.joined(), bus);
}

void TestTextPass::nextSendContinuesTheModel()
{
    m_rig->link.display().selectType(displayType(QStringLiteral("2x16")));
    m_sender->send(LcdText::fromBytes(QByteArray(32, 'x')));
    m_rig->log.clear();
    m_sender->send(LcdText::fromBytes("Y"));
    QCOMPARE(latchedBytes(m_rig->log), QStringLiteral("[02]Y"));
}

void TestTextPass::statusAfterEachCharacter()
{
    QSignalSpy spy(m_sender.get(), &TextSender::characterWritten);
    m_sender->send(LcdText::fromBytes("Hi\r\nA"));
    QCOMPARE(spy.count(), 3);
    const auto args = [&](int i) {
        return QStringLiteral("%1,%2,%3")
            .arg(spy.at(i).at(0).toInt())
            .arg(spy.at(i).at(1).toInt())
            .arg(QChar(spy.at(i).at(2).value<std::uint8_t>()));
    };
    QCOMPARE(args(0), QStringLiteral("1,1,H"));
    QCOMPARE(args(1), QStringLiteral("1,2,i"));
    QCOMPARE(args(2), QStringLiteral("2,1,A"));
}

void TestTextPass::stopMovesToTheEnd_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("position");

    QTest::newRow("empty buffer") << QByteArray() << -1;
    QTest::newRow("design text") << QByteArray("Enter Text here.\r\n") << 17;
    QTest::newRow("one character") << QByteArray("A") << 0;
    QTest::newRow("no final line break") << QByteArray("ABC") << 4;
    QTest::newRow("ends in a lone LF") << QByteArray("ABC\n") << 4;
    QTest::newRow("ends in a lone CR") << QByteArray("AB\r") << 3;
}

void TestTextPass::stopMovesToTheEnd()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, position);

    m_sender->take(LcdText::fromBytes(buffer));
    m_sender->stop();
    QCOMPARE(m_sender->sendPosition(), position);
    m_sender->runPass();
    QVERIFY2(m_rig->log.isEmpty(), "a stopped pass sends nothing more");
}

QTEST_GUILESS_MAIN(TestTextPass)
#include "tst_textpass.moc"
