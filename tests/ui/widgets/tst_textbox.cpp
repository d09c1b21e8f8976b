/*
 * Tests a text box for what pasting may add and for the keys that move the focus out of it. init()
 * and cleanup() run around every data row, so each starts with a new window that holds a focusable
 * widget, the box with "abc" and a second focusable widget, in that tab order. The clipboard
 * outlives the window, so a paste row sets its source through put() before it pastes, and then
 * compares the whole text.
 */
#include "ui/widgets/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

// What a paste or the middle button's paste may find.
enum class Source {
    Nothing,   // no selection or clipboard at all
    NoFormats, // data with no format in it, as an empty X selection is
    Html,      // rich text only
    Text,
};

std::unique_ptr<QMimeData> makeSource(Source source)
{
    auto data = std::make_unique<QMimeData>();
    if (source == Source::Html)
        data->setHtml(QStringLiteral("<b>bold</b>"));
    // Two lines, so the rows also show that a line break survives the paste.
    if (source == Source::Text)
        data->setText(QStringLiteral("XY\nZ"));
    return data;
}

// setMimeData() takes ownership of the data, hence the release().
void put(QClipboard::Mode mode, Source source)
{
    if (source == Source::Nothing)
        QGuiApplication::clipboard()->clear(mode);
    else
        QGuiApplication::clipboard()->setMimeData(makeSource(source).release(), mode);
}

} // namespace

Q_DECLARE_METATYPE(Source)

// The program's text box: what a paste puts in, and the keys that leave it.
class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paste_data();
    void paste();
    void middleClick_data();
    void middleClick();
    void tabKeys_data();
    void tabKeys();

private:
    // Owns the three widgets below as its children; their plain pointers are invalid from
    // cleanup() until the next init().
    std::unique_ptr<QWidget> m_window;
    TextBox *m_box = nullptr;
    QWidget *m_before = nullptr;
    QWidget *m_after = nullptr;
};

void TestTextBox::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    // Tab order follows creation, so this one comes before the box and m_after behind it.
    m_before = new QWidget(m_window.get());
    m_before->setFocusPolicy(Qt::StrongFocus);
    m_box = new TextBox(QStringLiteral("abc"), m_window.get());
    m_box->setGeometry(10, 40, 200, 100);
    m_after = new QWidget(m_window.get());
    m_after->setFocusPolicy(Qt::StrongFocus);
    m_window->show();
    m_window->activateWindow();
    // Exposed is enough for pasting, as those events go straight to the box; tabKeys() waits for
    // activation itself.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_box->setFocus();
    // A paste then goes behind "abc": "XY\nZ" makes it "abcXY\nZ".
    m_box->moveCursor(QTextCursor::End);
}

void TestTextBox::cleanup()
{
    m_window.reset();
}

void TestTextBox::paste_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << Source::Nothing << "abc";
    QTest::newRow("no formats") << Source::NoFormats << "abc";
    QTest::newRow("rich text only") << Source::Html << "abc";
    QTest::newRow("plain text") << Source::Text << "abcXY\nZ";
}

void TestTextBox::paste()
{
    QFETCH(Source, source);
    QFETCH(QString, text);

    put(QClipboard::Clipboard, source);
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->toPlainText(), text);
}

void TestTextBox::middleClick_data()
{
    // The same sources and results as for the keyboard; only the way in differs.
    paste_data();
}

void TestTextBox::middleClick()
{
    QFETCH(Source, source);
    QFETCH(QString, text);

    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    // The Nothing row expects no change, so it still runs where there is no selection.
    if (!selection && source != Source::Nothing)
        QSKIP("this platform has no selection to paste");
    put(QClipboard::Selection, source);
    // The middle button pastes where it is released, here after the "c".
    const QPoint end = m_box->cursorRect().center();
    // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // box.
    QTest::mouseClick(m_box->viewport(), Qt::MiddleButton, {}, end);
    QCOMPARE(m_box->toPlainText(), text);
}

void TestTextBox::tabKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("text");

    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("tab leaves forward, typing nothing")
        << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "after"
        << "abc";
    QTest::newRow("ctrl+tab leaves forward") << int(Qt::Key_Tab) << ctrl << "after"
                                             << "abc";
    // Qt reports Tab with Shift held as Key_Backtab, so the backward rows send that key.
    QTest::newRow("ctrl+shift+tab leaves backward") << int(Qt::Key_Backtab) << ctrlShift << "before"
                                                    << "abc";
    QTest::newRow("shift+tab leaves backward")
        << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "before"
        << "abc";
}

void TestTextBox::tabKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focus);
    QFETCH(QString, text);

    // The focus cannot be followed in an inactive window; the row is then skipped, not failed.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        QSKIP("the window cannot take the focus here");
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key(key), modifiers);
    // Any other name stands for the box itself, that is, for focus that stayed.
    const QWidget *expected = focus == QLatin1String("before")  ? m_before
                              : focus == QLatin1String("after") ? m_after
                                                                : m_box;
    QCOMPARE(QApplication::focusWidget(), expected);
    // A tab character typed before the focus left would show here.
    QCOMPARE(m_box->toPlainText(), text);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
