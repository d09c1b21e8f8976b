#include "CustomRig.h"
#include "CycleLog.h"
#include "ui/custom/BitmapCalculator.h"
#include "ui/custom/ShapeSquare.h"
#include "ui/main/DelayPanel.h"
#include "ui/monitor/NumberEdit.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

const QColor Off(128, 128, 255);
const QColor On(Qt::black);

QString uploadLog(int slot, const CharacterBitmap::RowValues &rows)
{
    return upload(slot, rows).join(QStringLiteral(" | "));
}

} // namespace

// The window itself: its controls, the grid under the mouse and the keyboard,
// the Send buttons as exact bus logs, and the code copied and pasted.
class TestCustomWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { m_rig = std::make_unique<CustomRig>(); }
    void cleanup() { m_rig.reset(); }

    void controls();
    void squarePresses_data();
    void squarePresses();
    void typedValues();
    void sends_data();
    void sends();
    void copyAndPaste();
    void badPasteIsRefused_data();
    void badPasteIsRefused();

private:
    ShapeSquare *shape(int n) const
    {
        return m_rig->find<ShapeSquare>(qPrintable(QStringLiteral("Shape%1").arg(n)));
    }
    NumberEdit *field(const char *kind, int row) const
    {
        return m_rig->find<NumberEdit>(qPrintable(QLatin1String(kind) + QString::number(row)));
    }
    QString rowTexts(int row) const
    {
        return field("dec", row)->text() + QLatin1Char(' ') + field("hex", row)->text() +
               QLatin1Char(' ') + field("bin", row)->text();
    }

    std::unique_ptr<CustomRig> m_rig;
};

void TestCustomWindow::controls()
{
    CustomCharactersWindow *w = m_rig->window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Custom Graphic Characters"));
    QCOMPARE(w->size(), QSize(536, 349));
    QCOMPARE(m_rig->find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Bitmap Calculator"));
    QCOMPARE(w->delayMs(), 10.0f);

    QCOMPARE(shape(1)->geometry(), QRect(20, 16, 17, 17));
    QCOMPARE(shape(40)->geometry(), QRect(112, 170, 17, 17));
    for (int n = 1; n <= 40; ++n)
        QCOMPARE(shape(n)->brushColor(), Off);
    QCOMPARE(m_rig->find<ShapeSquare>("shp")->brushColor(), QColor(Qt::white));
    for (int row = 1; row <= 8; ++row)
        QCOMPARE(rowTexts(row), QStringLiteral("0 0 0"));

    const QStringList editing{"&Reset", "&Fill", "&Invert", "F&lip", "&Mirror"};
    for (int i = 0; i < editing.size(); ++i) {
        auto *button =
            m_rig->find<QToolButton>(qPrintable(QStringLiteral("SpeedButton%1").arg(i + 1)));
        QCOMPARE(button->text(), editing[i]);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().isNull());
    }
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(m_rig->find(qPrintable(QStringLiteral("BitBtn%1").arg(n)))->text(),
                 QStringLiteral("Send &%1").arg(n));
    QCOMPARE(m_rig->find("BitBtn9")->text(), QStringLiteral("&Stop"));
    QCOMPARE(m_rig->find("BitBtn10")->text(), QStringLiteral("&Stop"));
    QCOMPARE(m_rig->find<QPlainTextEdit>("Memo1")->document()->blockCount(), 22);
    QCOMPARE(m_rig->find<QPlainTextEdit>("Memo1")->document()->firstBlock().text(),
             QStringLiteral("Draw your "));
    QCOMPARE(w->status()->text(), QStringLiteral("Status:Ready!"));
}

void TestCustomWindow::squarePresses_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QColor>("color");

    QTest::newRow("Shape1") << 1 << Qt::LeftButton << 1 << 1 << "16 10 10000" << On;
    QTest::newRow("Shape1 twice") << 1 << Qt::LeftButton << 2 << 1 << "0 0 0" << Off;
    QTest::newRow("Shape40") << 40 << Qt::LeftButton << 1 << 8 << "1 1 1" << On;
    QTest::newRow("right button") << 1 << Qt::RightButton << 1 << 1 << "16 10 10000" << On;
    QTest::newRow("middle button, Shape13") << 13 << Qt::MiddleButton << 1 << 3 << "4 4 100" << On;
}

void TestCustomWindow::squarePresses()
{
    QFETCH(int, shape);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, presses);
    QFETCH(int, row);
    QFETCH(QString, texts);
    QFETCH(QColor, color);

    m_rig->window()->show();
    for (int i = 0; i < presses; ++i)
        QTest::mousePress(this->shape(shape), button, {}, QPoint(3, 14));
    QCOMPARE(rowTexts(row), texts);
    QCOMPARE(this->shape(shape)->brushColor(), color);
    QVERIFY(m_rig->rig.log.isEmpty());
}

void TestCustomWindow::typedValues()
{
    m_rig->window()->show();
    NumberEdit *dec1 = field("dec", 1);
    dec1->setFocus();
    dec1->selectAll();
    QTest::keyClicks(dec1, QStringLiteral("40"));
    // Only the dot of 8 lights: 32 has none. The other fields stay.
    QCOMPARE(rowTexts(1), QStringLiteral("40 0 0"));
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(shape(n)->brushColor(), n == 2 ? On : Off);

    // The editing buttons leave the focus where it is.
    QTest::mouseClick(m_rig->find("SpeedButton3"), Qt::LeftButton);
    QCOMPARE(rowTexts(1), QStringLiteral("0 0 0"));
    QCOMPARE(rowTexts(2), QStringLiteral("31 1f 11111"));
    QCOMPARE(m_rig->window()->focusWidget(), dec1);

    // An emptied field is 0: its row goes dark, its texts stay.
    NumberEdit *dec3 = field("dec", 3);
    dec3->selectAll();
    QTest::keyClick(dec3, Qt::Key_Backspace);
    QCOMPARE(rowTexts(3), QStringLiteral(" 1f 11111"));
    for (int n = 11; n <= 15; ++n)
        QCOMPARE(shape(n)->brushColor(), Off);
    // A leading zero stays as typed.
    dec3->setText(QStringLiteral("07"));
    QCOMPARE(dec3->text(), QStringLiteral("07"));
    QCOMPARE(shape(13)->brushColor(), On);
}

void TestCustomWindow::sends_data()
{
    QTest::addColumn<std::function<void(CustomRig &)>>("prepare");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("log");

    using Prepare = std::function<void(CustomRig &)>;
    QTest::newRow("Fill, then Send 1")
        << Prepare([](CustomRig &r) { r.click("SpeedButton2"); }) << "BitBtn1"
        << uploadLog(0, {31, 31, 31, 31, 31, 31, 31, 31});
    QTest::newRow("Send 8, empty grid")
        << Prepare([](CustomRig &) {}) << "BitBtn8" << uploadLog(7, {0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("40 and 300 typed, Send 3") << Prepare([](CustomRig &r) {
        r.find<NumberEdit>("dec1")->setText(QStringLiteral("40"));
        r.find<NumberEdit>("dec2")->setText(QStringLiteral("300"));
    }) << "BitBtn3" << uploadLog(2, {40, 300, 0, 0, 0, 0, 0, 0});
    // The window's delay was taken when it was made.
    QTest::newRow("main delay at 0, Send 5") << Prepare([](CustomRig &r) {
        r.windows.main->delayPanel()->ritardo()->setValue(0);
        r.find<ShapeSquare>("Shape40")->pressed();
    }) << "BitBtn5" << uploadLog(4, {0, 0, 0, 0, 0, 0, 0, 1});
}

void TestCustomWindow::sends()
{
    QFETCH(std::function<void(CustomRig &)>, prepare);
    QFETCH(QString, button);
    QFETCH(QString, log);

    prepare(*m_rig);
    m_rig->rig.log.clear();
    m_rig->click(qPrintable(button));
    QCOMPARE(m_rig->rig.log.joined(), log);
    QCOMPARE(m_rig->rig.log.count(QStringLiteral("P ")), 53);
    QCOMPARE(m_rig->rig.log.count(QStringLiteral("W ")), 48);
    QCOMPARE(m_rig->window()->status()->text(), QStringLiteral("Status:Ready!"));
}

void TestCustomWindow::copyAndPaste()
{
    for (const int n : {2, 3, 4, 5, 6, 10})
        shape(n)->pressed();
    m_rig->click("copyCode");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("{0x0F, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}"));

    QGuiApplication::clipboard()->setText(QStringLiteral("byte ship[] = {30, 8, 12, 27, 12, 8, "
                                                         "30, 0};"));
    m_rig->click("pasteCode");
    QCOMPARE(rowTexts(1), QStringLiteral("30 1e 11110"));
    QCOMPARE(rowTexts(8), QStringLiteral("0 0 0"));
    QCOMPARE(shape(5)->brushColor(), Off);
    QCOMPARE(shape(16)->brushColor(), On);
    QVERIFY(m_rig->rig.log.isEmpty());
}

void TestCustomWindow::badPasteIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("seven numbers") << "1 2 3 4 5 6 7"
                                   << "Found 7 numbers; a character needs 8, one per dot row.";
    QTest::newRow("prose") << "hello"
                           << "'hello' is not a number: write decimal, 0x hexadecimal or 0b "
                              "binary.";
}

void TestCustomWindow::badPasteIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    QStringList reported;
    m_rig->window()->setErrorReporter([&](const QString &m) { reported << m; });
    shape(1)->pressed();
    QGuiApplication::clipboard()->setText(text);
    m_rig->click("pasteCode");
    QCOMPARE(reported, QStringList{message});
    QCOMPARE(rowTexts(1), QStringLiteral("16 10 10000"));
    QCOMPARE(rowTexts(2), QStringLiteral("0 0 0"));
}

QTEST_MAIN(TestCustomWindow)
#include "tst_customwindow.moc"
