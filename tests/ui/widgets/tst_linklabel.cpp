/*
 * Checks a clickable link against a fake desktop that records each address it is asked to open.
 * The address filter is tested by itself first, then through simulated clicks and keys, where the
 * fake's answer decides whether the link turns visited and says so with a signal. The last test
 * reads the palette while enter and leave events go by, since hovering overrides the visited
 * colour. Each test builds its own label and gives it the fake before any input, so no state
 * passes between them.
 */
#include "FakeUserInteraction.h"
#include "ui/widgets/LinkLabel.h"

#include <QSignalSpy>
#include <QTest>

// The link label: which addresses it ever hands on, what a click does with
// the opener's answer, and its colours.
class TestLinkLabel : public QObject {
    Q_OBJECT

private slots:
    void mayOpen_data();
    void mayOpen();
    void click_data();
    void click();
    void keyboardOpens();
    void colours();
};

void TestLinkLabel::mayOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("http") << "http://example.org/" << true;
    QTest::newRow("https with path") << "https://example.org/tavelo?x=1" << true;
    // QUrl keeps the scheme in lower case, so a plain comparison with "https" takes this one too.
    QTest::newRow("scheme in capitals") << "HTTPS://example.org/" << true;
    QTest::newRow("mailto") << "mailto:someone@example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://example.org/" << false;
    QTest::newRow("local program") << "/usr/bin/xterm" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    // The right scheme is not enough: with nothing after it there is nowhere to go, for mailto as
    // well.
    QTest::newRow("http without host") << "http://" << false;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLinkLabel::mayOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);

    QCOMPARE(LinkLabel::mayOpen(QUrl(address, QUrl::StrictMode)), allowed);
}

void TestLinkLabel::click_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("desktopTakesIt");
    QTest::addColumn<bool>("handedOn");
    QTest::addColumn<bool>("visited");

    QTest::newRow("web page opened") << "https://example.org/" << true << true << true;
    QTest::newRow("mail opened") << "mailto:a@example.org" << true << true << true;
    QTest::newRow("desktop fails") << "https://example.org/" << false << true << false;
    // The fake would accept this address, so an empty list of opened addresses can only mean that
    // the label itself held it back.
    QTest::newRow("file refused") << "file:///etc/passwd" << true << false << false;
}

void TestLinkLabel::click()
{
    QFETCH(QString, address);
    QFETCH(bool, desktopTakesIt);
    QFETCH(bool, handedOn);
    QFETCH(bool, visited);

    LinkLabel label(address);
    label.resize(200, LinkLabel::DesignHeight);
    FakeUserInteraction user;
    user.desktopOpens = desktopTakesIt;
    label.setUserInteraction(user);
    // Connected before the click, as a spy counts only what is emitted once it exists.
    QSignalSpy opened(&label, &LinkLabel::opened);

    QTest::mouseClick(&label, Qt::LeftButton, {}, {5, 5});

    QCOMPARE(user.openedAddresses, handedOn ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    // When the desktop fails, the address was handed on and yet nothing else changes: no visited
    // state, no signal, and the colour stays blue.
    QCOMPARE(label.isVisited(), visited);
    QCOMPARE(opened.count(), visited ? 1 : 0);
    QCOMPARE(label.textColor(), visited ? QColor(0x80, 0x00, 0x80) : QColor(Qt::blue));
}

void TestLinkLabel::keyboardOpens()
{
    LinkLabel label(QStringLiteral("https://example.org/"));
    FakeUserInteraction user;
    label.setUserInteraction(user);

    // A press of another button or a release away from the label is no click.
    QTest::mouseClick(&label, Qt::RightButton, {}, {5, 5});
    QTest::mousePress(&label, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(&label, Qt::LeftButton, {}, {-20, 5});
    QCOMPARE(user.openedAddresses.size(), 0);

    QTest::keyClick(&label, Qt::Key_Space);
    QTest::keyClick(&label, Qt::Key_Return);
    // One opening for each key: the first does not keep the second from opening the same address
    // again.
    QCOMPARE(user.openedAddresses.size(), 2);
}

void TestLinkLabel::colours()
{
    LinkLabel label(QStringLiteral("https://example.org/"));
    FakeUserInteraction user;
    label.setUserInteraction(user);
    QVERIFY(label.font().underline());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));

    // Sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter({5, 5}, {5, 5}, {5, 5});
    QCoreApplication::sendEvent(&label, &enter);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(label.open());
    // Still under the mouse: red until it leaves, purple after.
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
}

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
