/*
 * Presses the buttons of the Text group in a main window rebuilt for each data row, then reads the
 * outcome from the log of port writes and pauses and from the status panels. A click on Send Data
 * returns only when the send is over, so whatever has to happen during a send is arranged
 * beforehand: a hook on the pauses looks in after a byte, and a zero timer fires once the send's
 * wait lets events through. The closing test runs a real message loop as well, since it has to see
 * that loop end.
 */
#include "DisplayTypeCaption.h"
#include "Latches.h"
#include "MainWindowRig.h"
#include "lcd/TextSender.h"
#include "text/RomTextMap.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

// Lets the ROM variant be used as a test data column; it has to stand at global scope, before the
// first use.
Q_DECLARE_METATYPE(CharacterRom::Variant)

// The Text group: what Send Data takes from the box and puts on the LCD, the
// status bar per character, Loop with its 10 ms waits (run for real), Stop and
// a second send inside the wait, the click into the box, and closing the
// window while a send waits.
class TestTextSender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void send_data();
    void send();
    void secondSendOfTheDesignTextStartsRowTwo();
    void loopOnOneByEightReturnsHomeOnTheFifthPass();
    void stopDuringTheWaitEndsTheSend();
    void sendDataWaitsWhileASendRuns();
    void clickIntoTheBox_data();
    void clickIntoTheBox();
    void closingEndsTheSends_data();
    void closingEndsTheSends();
    void previewMarksWhatTheRomLacks_data();
    void previewMarksWhatTheRomLacks();

private:
    // These look through m_rig on each call, because init replaces the rig and a kept pointer
    // would dangle in the next row.
    TextGroup *text() const { return m_rig->window.textGroup(); }
    QPlainTextEdit *box() const { return text()->textBox(); }
    QCheckBox *loop() const { return text()->loopBox(); }
    // Shows the logged bytes as one string, with commands as hex in brackets: Hello[C0]World is
    // five characters, a move to row two and five more.
    QString latched() const { return latchedBytes(m_rig->rig.log); }

    std::unique_ptr<MainWindowRig> m_rig;
};

void TestTextSender::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestTextSender::init()
{
    // A new rig for each row means that the cursor position, the box text and the log of one send
    // cannot affect the next row.
    m_rig = std::make_unique<MainWindowRig>();
}

void TestTextSender::cleanup()
{
    m_rig.reset();
}

void TestTextSender::send_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latched");
    QTest::addColumn<QStringList>("panels"); // row, column, state, data

    QTest::newRow("design text after start-up") << TextGroup::DesignText << "Enter Text here."
                                                << QStringList{"Row:1", "Column:16", "Ready", "."};
    // The break after Hello becomes the move to row two, while the one at the very end sends
    // nothing, so the panels stay on the d in column 5.
    QTest::newRow("Hello and World, each with a line break")
        << "Hello\nWorld\n"
        << "Hello[C0]World" << QStringList{"Row:2", "Column:5", "Ready", "d"};
    // Each break sends its own move, C0 for row two and 90 for row three, even though nothing is
    // written on row two.
    QTest::newRow("an empty line between")
        << "Hello\n\nWorld"
        << "Hello[C0][90]World" << QStringList{"Row:3", "Column:5", "Ready", "d"};
    // The umlaut leaves as byte F5, which the log shows as the character with that code. It still
    // counts as one column, so C stands in column 3.
    QTest::newRow("tab ends the row, a u umlaut goes as A00's own")
        << QStringLiteral("A\tB\u00fcC") << QStringLiteral("A[C0]B\u00F5C")
        << QStringList{"Row:2", "Column:3", "Ready", "C"};
    QTest::newRow("the data panel shows the character as the module does")
        << QStringLiteral("Gr\u00fc") << QStringLiteral("Gr\u00F5")
        << QStringList{"Row:1", "Column:3", "Ready", QStringLiteral("\u00fc")};
    // The literal is split because B is a hex digit, and written in one piece it would be read as
    // part of the escape.
    QTest::newRow("0x14 neither sent nor counted")
        << QStringLiteral("A\x14"
                          "B")
        << "AB" << QStringList{"Row:1", "Column:2", "Ready", "B"};
    QTest::newRow("no-break space goes as a space")
        << QStringLiteral("a\u00a0b") << "a b" << QStringList{"Row:1", "Column:3", "Ready", "b"};
    QTest::newRow("the euro sign, not in the ROM, goes as ?")
        << QStringLiteral("\u20ac5") << "?5" << QStringList{"Row:1", "Column:2", "Ready", "5"};
    QTest::newRow("empty box leaves the panels as the start-up left them")
        << ""
        << "" << QStringList{"Row:1", "Column:0", "Ready", "Data:"};
}

void TestTextSender::send()
{
    QFETCH(QString, text);
    QFETCH(QString, latched);
    QFETCH(QStringList, panels);

    box()->setPlainText(text);
    m_rig->click("Button7");
    // The fetched column hides the method of the same name, hence the explicit this.
    QCOMPARE(this->latched(), latched);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE((QStringList{m_rig->panel(StatusPanels::Row), m_rig->panel(StatusPanels::Column),
                          m_rig->panel(StatusPanels::State), m_rig->panel(StatusPanels::Data)}),
             panels);
}

// The design text is 16 characters long and leaves the cursor at the end of row one, so a second
// send has to begin with the move to row two.
void TestTextSender::secondSendOfTheDesignTextStartsRowTwo()
{
    QStringList states;
    m_rig->rig.onPause = [&] { states << m_rig->panel(StatusPanels::State); };
    m_rig->click("Button7");
    // At the pause after the first byte the panel still has its old text; it changes only later in
    // the send.
    QCOMPARE(states.first(), QStringLiteral("Ready"));
    QCOMPARE(states.last(), QStringLiteral("Sending Data"));

    // Leaves only the second send in the log, so that its very first write can be checked.
    m_rig->rig.log.clear();
    m_rig->click("Button7");
    QVERIFY(
        m_rig->rig.log.joined().startsWith(QLatin1String("W 378 C0 | P 10 | W 37A 08 | W 37A 0C")));
    QCOMPARE(latched(), QStringLiteral("[C0]Enter Text here."));
    QCOMPARE(m_rig->panel(StatusPanels::Row), QStringLiteral("Row:2"));
}

// Each pass puts two characters on the row of eight, so four passes fill it and the fifth must
// send 02 before its A. The line break adds no byte of its own here.
void TestTextSender::loopOnOneByEightReturnsHomeOnTheFifthPass()
{
    m_rig->display().selectType(displayType(QStringLiteral("1x8")));
    box()->setPlainText(QStringLiteral("AB\n"));
    loop()->setChecked(true);
    int passes = 0;
    qsizetype fifthPassStart = 0;
    m_rig->rig.onPause = [&] {
        // The pause after an A's byte: count the pass, and let the fifth be
        // the last, as if Loop had been unticked in the wait before it.
        const QStringList &log = m_rig->rig.log.entries();
        // The pause itself is already logged when the hook runs, so the byte before it is the
        // second entry from the end. The size check keeps the index from going negative.
        if (log.size() < 2 || log[log.size() - 2] != QLatin1String("W 378 41"))
            return;
        if (++passes == 5) {
            loop()->setChecked(false);
            // By now the fifth pass has logged seven entries: five for the 02 (byte, pause, three
            // control writes), then the A and its pause. Going back seven lands on the W 378 02.
            fifthPassStart = log.size() - 7;
        }
    };

    m_rig->click("Button7");
    QCOMPARE(passes, 5);
    QCOMPARE(latched(), QStringLiteral("ABABABAB[02]AB"));
    // The A needs three control writes because 37A still holds 08 from the command; the B needs
    // two, as 37A is already at 00.
    QCOMPARE(m_rig->rig.log.entries().mid(fifthPassStart).join(QStringLiteral(" | ")),
             QStringLiteral("W 378 02 | P 10 | W 37A 08 | W 37A 0C | W 37A 08 | "
                            "W 378 41 | P 10 | W 37A 00 | W 37A 04 | W 37A 00 | "
                            "W 378 42 | P 10 | W 37A 04 | W 37A 00"));
    QCOMPARE(m_rig->panel(StatusPanels::State), QStringLiteral("Ready"));
}

void TestTextSender::stopDuringTheWaitEndsTheSend()
{
    box()->setPlainText(QStringLiteral("AB"));
    loop()->setChecked(true);
    // Fires when events are next handled, which is in the wait after the first pass. That is why
    // AB is sent exactly once, and Stop must also untick Loop.
    QTimer::singleShot(0, m_rig->find("stop"), &QAbstractButton::click);
    m_rig->click("Button7");

    QCOMPARE(latched(), QStringLiteral("AB"));
    QCOMPARE(m_rig->panel(StatusPanels::State), QStringLiteral("Ready"));
    QVERIFY(!loop()->isChecked());
}

void TestTextSender::sendDataWaitsWhileASendRuns()
{
    box()->setPlainText(QStringLiteral("AB"));
    loop()->setChecked(true);
    // Starts as true so that the check below fails if the timer never runs.
    bool sendEnabled = true;
    QTimer::singleShot(0, this, [&] {
        box()->setPlainText(QStringLiteral("CD"));
        // Unticking Loop in the wait still leaves one more pass, and it reads the new text: AB,
        // then CD. A second send started by the click would add a further CD.
        loop()->setChecked(false);
        sendEnabled = m_rig->find("Button7")->isEnabled();
        m_rig->click("Button7");
    });
    m_rig->click("Button7");

    // The click in the wait did nothing; the pass after the wait reads the
    // box again.
    QVERIFY(!sendEnabled);
    QCOMPARE(latched(), QStringLiteral("ABCD"));
    QCOMPARE(m_rig->panel(StatusPanels::State), QStringLiteral("Ready"));
    QVERIFY(m_rig->find("Button7")->isEnabled());
}

// Only the design text that nobody has touched may vanish on a click; text from any other source
// has to stay.
void TestTextSender::clickIntoTheBox_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("empties");

    QTest::newRow("untouched design text") << "design" << true;
    QTest::newRow("text typed over the design text") << "typed" << false;
    QTest::newRow("text set by the program") << "set" << false;
    QTest::newRow("a loaded file") << "loaded" << false;
    QTest::newRow("text typed after the first click") << "clicked and typed" << false;
}

void TestTextSender::clickIntoTheBox()
{
    QFETCH(QString, before);
    QFETCH(bool, empties);

    QTemporaryDir dir;
    if (before == QLatin1String("typed")) {
        QTest::keyClicks(box(), QStringLiteral("Hi"));
    } else if (before == QLatin1String("set")) {
        box()->setPlainText(QStringLiteral("Hi"));
    } else if (before == QLatin1String("loaded")) {
        QFile file(dir.filePath(QStringLiteral("hi.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Hi\r\n");
        // Closed before loading, so that the buffered bytes are on disk when the group reads the
        // file.
        file.close();
        QVERIFY(text()->loadFile(file.fileName()));
    } else if (before == QLatin1String("clicked and typed")) {
        // The first click empties the design text; the second, further down, must leave the Hi
        // alone.
        QTest::mouseClick(box()->viewport(), Qt::LeftButton);
        QTest::keyClicks(box(), QStringLiteral("Hi"));
    }
    // Taken from the box after the preparation, so the loaded row does not depend on how the line
    // ending of the file is stored.
    const QString held = box()->toPlainText();

    QTest::mouseClick(box()->viewport(), Qt::LeftButton);
    QCOMPARE(box()->toPlainText(), empties ? QString() : held);

    // Send Data sends what the click left.
    m_rig->click("Button7");
    // The buffer holds the text as encoded for the ROM, so the expected value goes through the
    // same A00 map.
    QCOMPARE(m_rig->window.sender().sendBuffer(),
             RomTextMap::of(CharacterRom::Variant::A00).encode(empties ? QString() : held).lcdText);
}

void TestTextSender::closingEndsTheSends_data()
{
    QTest::addColumn<bool>("nested");

    QTest::newRow("while a looping send waits") << false;
    QTest::newRow("after Send Data was pressed in the wait") << true;
}

void TestTextSender::closingEndsTheSends()
{
    QFETCH(bool, nested);

    MainWindow &window = m_rig->window;
    // As the program runs: closing the main window ends the message loop.
    connect(&window, &MainWindow::closed, qApp, &QApplication::quit);
    window.show();
    box()->setPlainText(QStringLiteral("AB"));
    loop()->setChecked(true);

    bool closed = false;
    int writesAfterClose = 0;
    m_rig->rig.onPause = [&] {
        if (!closed)
            return;
        ++writesAfterClose;
        // Keeps a send that ignores the close from spinning for ever.
        loop()->setChecked(false);
    };
    const auto close = [&] {
        // Set before the window closes, so that a byte sent while it is closing is counted too.
        closed = true;
        window.close();
    };
    // Posted before exec, so the send starts inside the message loop. The inner timers are posted
    // before the click because the click does not return until the send ends. Both rows expect a
    // single AB, so the press during the wait must add no bytes.
    QTimer::singleShot(0, this, [&] {
        if (nested) {
            // Runs in the first send's wait: a second send, closed in its
            // own wait.
            QTimer::singleShot(0, this, [&] {
                QTimer::singleShot(0, this, close);
                m_rig->click("Button7");
            });
        } else {
            QTimer::singleShot(0, this, close);
        }
        m_rig->click("Button7");
    });
    QApplication::exec();

    // Checked first, because a count of zero would also result if the window had never been
    // closed.
    QVERIFY(closed);
    QCOMPARE(writesAfterClose, 0);
    QCOMPARE(latched(), QStringLiteral("AB"));
}

void TestTextSender::previewMarksWhatTheRomLacks_data()
{
    QTest::addColumn<CharacterRom::Variant>("rom");
    QTest::addColumn<bool>("drawMissing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("marked"); // start of each marked character

    // The marks are positions in the text: e acute at 3 and 8, the euro sign at 6, with the line
    // break counted at 7. The message counts different characters, so A00 reports two for three
    // marks.
    const QString sample = QStringLiteral("caf\u00e9 5\u20ac\n\u00e9");
    QTest::newRow("A00: e acute and euro, each place marked")
        << CharacterRom::Variant::A00 << false << sample
        << QStringLiteral("2 characters not in the A00 ROM: \u00e9, \u20ac") << QList<int>{3, 6, 8};
    QTest::newRow("A02 has e acute")
        << CharacterRom::Variant::A02 << false << sample
        << QStringLiteral("1 character not in the A02 ROM: \u20ac") << QList<int>{6};
    QTest::newRow("drawn into CGRAM: nothing to say")
        << CharacterRom::Variant::A00 << true << sample << QString() << QList<int>();
    QTest::newRow("all in the ROM")
        << CharacterRom::Variant::A00 << false << QStringLiteral("Gr\u00fc\u00dfe") << QString()
        << QList<int>();
}

void TestTextSender::previewMarksWhatTheRomLacks()
{
    QFETCH(CharacterRom::Variant, rom);
    QFETCH(bool, drawMissing);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QList<int>, marked);

    // Text first, then the ROM and the box: the marks follow every change.
    box()->setPlainText(typed);
    m_rig->rig.link.selectRom(rom);
    text()->drawMissingBox()->setChecked(drawMissing);
    // Retried while events are handled, since the message need not be there at once; the marks are
    // read after it matches.
    QTRY_COMPARE(m_rig->window.statusPanels()->currentMessage(), message);
    QList<int> starts;
    for (const QTextEdit::ExtraSelection &mark : box()->extraSelections())
        starts << mark.cursor.selectionStart();
    // The lists are compared in order, so the marks have to run from the start of the text to its
    // end.
    QCOMPARE(starts, marked);
    // Nothing is sent until Send Data, and the panels have the word then.
    QVERIFY(m_rig->rig.log.isEmpty());
    // Rows without a message have nothing for the send to clear.
    if (!message.isEmpty()) {
        m_rig->click("Button7");
        QCOMPARE(m_rig->window.statusPanels()->currentMessage(), QString());
    }
}

QTEST_MAIN(TestTextSender)
#include "tst_textsender.moc"
