/*
 * Works the server window's controls as a user would, connects TCP clients on the loopback
 * address, and compares what the window, the server and the simulated panel then show. init()
 * builds a new module and set of windows for each test, and cleanup() takes them down. A test
 * calls startAt() first, because connectClient() reads the port from the running server. Results
 * that depend on socket traffic or drawing are polled with the QTRY macros, which keep the event
 * loop turning.
 */
#include "ServerClient.h"
#include "SimulatedModuleRig.h"
#include "panel/PanelText.h"
#include "server/DisplayServer.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/StatusPanels.h"
#include "ui/server/DisplayServerWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

// The Display Server window on the program's windows, over the simulated
// module: starting and stopping at what the user types, the clients listed
// as they come and go, and the on-screen keyboard's keys for the clients.
class TestDisplayServerWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAtTheAddressTyped_data();
    void startsAtTheAddressTyped();
    void listsTheClients();
    void keysAClientAskedForGoToIt();
    void drawingLeavesTheStatusMessage();

private:
    // Looks a control up by type and object name. A missing one aborts the test program through
    // qFatal, so callers use the result without a null check.
    template <typename T> T *control(const char *name) const
    {
        auto *found = m_windows.displayServer->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString state() const { return control<QLabel>("stateLabel")->text(); }
    void startAt(const QString &address);
    // A client that has said hello, on the server's port.
    std::unique_ptr<ServerClient> connectClient();

    std::unique_ptr<SimulatedModuleRig> m_module;
    ProgramWindows m_windows;
};

void TestDisplayServerWindow::init()
{
    m_module = std::make_unique<SimulatedModuleRig>(1);
    // The windows are given the module's link and board, so the module comes first and has to
    // outlive them. The 4 by 20 display is the size the tests later pass to visibleRows().
    m_windows = createProgramWindows(m_module->link, &m_module->io.board(), nullptr,
                                     {.delayMs = 1, .display = {4, 20}});
    m_windows.main->initializeAtStart();
}

void TestDisplayServerWindow::cleanup()
{
    delete m_windows.main;
    // Clears the pointer just deleted along with the rest; the module goes last because the
    // windows were built on it.
    m_windows = {};
    m_module.reset();
}

void TestDisplayServerWindow::startAt(const QString &address)
{
    control<QLineEdit>("addressField")->setText(address);
    // click() runs the handler before it returns, so the outcome can be read at once. The same
    // button stops a running server, so call this while it is stopped.
    control<QPushButton>("startStopButton")->click();
}

std::unique_ptr<ServerClient> TestDisplayServerWindow::connectClient()
{
    auto client = std::make_unique<ServerClient>(m_windows.server->address().port);
    if (!client->connected())
        return {};
    client->say("hello\n");
    // A first answer that does not begin with "connect" gives null, as a failed connection does;
    // callers check the pointer before use.
    return client->answer().startsWith("connect") ? std::move(client) : nullptr;
}

void TestDisplayServerWindow::startsAtTheAddressTyped_data()
{
    // "taken": a port another program listens on.
    QTest::addColumn<QString>("address");
    // The expected start of the state text, from which the test also works out whether the server
    // should be running.
    QTest::addColumn<QString>("said");
    QTest::newRow("any free port here") << "127.0.0.1:0"
                                        << "Serving on 127.0.0.1:";
    QTest::newRow("a name") << "example.org:13666"
                            << "Not started: \"example.org:13666\" is not an address to listen "
                               "on; give a numeric address and port such as 127.0.0.1:13666";
    QTest::newRow("a port out of range")
        << "127.0.0.1:70000"
        << "Not started: \"70000\" is not a port number (0 to 65535)";
    QTest::newRow("a port already taken") << "taken"
                                          << "Not started: cannot listen on 127.0.0.1:";
}

void TestDisplayServerWindow::startsAtTheAddressTyped()
{
    QFETCH(QString, address);
    QFETCH(QString, said);
    // Declared outside the if so that it holds its port until the test ends; closed earlier, the
    // port would be free again when the server tries it.
    QTcpServer other;
    if (address == QLatin1String("taken")) {
        QVERIFY(other.listen(QHostAddress::LocalHost));
        address = QStringLiteral("127.0.0.1:%1").arg(other.serverPort());
    }
    QCOMPARE(state().left(8), QStringLiteral("Stopped."));
    startAt(address);
    QVERIFY2(state().startsWith(said), qPrintable(state()));
    auto *button = control<QPushButton>("startStopButton");
    const bool started = said.startsWith(QLatin1String("Serving"));
    QCOMPARE(m_windows.server->listening(), started);
    QCOMPARE(button->accessibleName(),
             started ? QStringLiteral("Stop the server") : QStringLiteral("Start the server"));
    QCOMPARE(control<QLineEdit>("addressField")->isEnabled(), !started);
    if (!started)
        return;
    // The field shows the port that was taken for 0.
    QCOMPARE(control<QLineEdit>("addressField")->text(), m_windows.server->address().text());
    QVERIFY(state().endsWith(QLatin1String("this computer only")));
    button->click();
    QVERIFY(!m_windows.server->listening());
    QCOMPARE(state().left(8), QStringLiteral("Stopped."));
}

void TestDisplayServerWindow::listsTheClients()
{
    startAt(QStringLiteral("127.0.0.1:0"));
    auto *list = control<QTreeWidget>("clientList");
    QCOMPARE(list->topLevelItemCount(), 0);
    std::unique_ptr<ServerClient> client = connectClient();
    QVERIFY(client);
    client->say("client_set -name monitor\nscreen_add one\n");
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    // Each try fetches the item anew, so the check holds whether an update changes the row or
    // replaces it.
    QTRY_COMPARE(list->topLevelItem(0)->text(0), QStringLiteral("monitor"));
    QTRY_COMPARE(list->topLevelItem(0)->text(2), QStringLiteral("1"));
    QVERIFY(list->topLevelItem(0)->text(1).startsWith(QLatin1String("127.0.0.1:")));
    QTRY_VERIFY(control<QLabel>("screenLabel")->text().contains(QLatin1String("monitor")));
    client->socket().disconnectFromHost();
    QTRY_COMPARE(list->topLevelItemCount(), 0);
}

void TestDisplayServerWindow::keysAClientAskedForGoToIt()
{
    startAt(QStringLiteral("127.0.0.1:0"));
    std::unique_ptr<ServerClient> client = connectClient();
    QVERIFY(client);
    client->say("client_add_key a Enter\n");
    QCOMPARE(client->answer(), QByteArray("success"));
    const Hd44780 &controller = m_module->io.board().controller();
    // The snapshot waits until a colon is on the panel. Taken before the picture was drawn, it
    // would differ from the later rows even if no key had been written.
    QTRY_VERIFY(PanelText::visibleRows(controller, {4, 20}).join(QString()).contains(u':'));
    const QStringList before = PanelText::visibleRows(controller, {4, 20});

    auto *keyA = m_windows.main->findChild<QToolButton *>(QStringLiteral("keyA"));
    auto *enter = m_windows.main->findChild<QToolButton *>(QStringLiteral("keyEnter"));
    QVERIFY(keyA && enter);
    keyA->click();
    QCOMPARE(client->answer(), QByteArray("key a"));
    enter->click();
    QCOMPARE(client->answer(), QByteArray("key Enter"));
    // Taken by the client, so not written to the module.
    QCOMPARE(PanelText::visibleRows(controller, {4, 20}), before);

    // A key nobody asked for is written as ever.
    m_windows.main->findChild<QToolButton *>(QStringLiteral("keyS"))->click();
    QVERIFY(PanelText::visibleRows(controller, {4, 20}) != before);
    QVERIFY(!client->socket().canReadLine());
}

void TestDisplayServerWindow::drawingLeavesTheStatusMessage()
{
    StatusPanels *status = m_windows.main->statusPanels();
    const QString notice = QStringLiteral("2 characters not in the A00 ROM: é, €");
    // Set before the server starts, so that the pictures drawn afterwards have their chance to
    // replace it.
    status->showTextNotice(notice);
    startAt(QStringLiteral("127.0.0.1:0"));
    std::unique_ptr<ServerClient> client = connectClient();
    QVERIFY(client);
    // The server's own screen, then the client's: two pictures drawn.
    QTRY_VERIFY(m_windows.server->totals().frames >= 1);
    client->say("screen_add s\nwidget_add s w string\nwidget_set s w 1 1 Hello\n");
    // frames is a running total, so further redraws are accepted too.
    QTRY_VERIFY(m_windows.server->totals().frames >= 2);
    QCOMPARE(status->currentMessage(), notice);
}

QTEST_MAIN(TestDisplayServerWindow)
#include "tst_displayserverwindow.moc"
