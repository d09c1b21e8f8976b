/*
 * Lets the user start and stop the display server and shows what it is doing. A press goes through
 * startStopClicked() to the server, whose signals lead back to the show methods; each of these
 * reads the current state afresh instead of keeping a copy. The one piece of state held here is
 * m_refusal, which startStopClicked() sets and showListening() turns into the red message.
 */
#include "ui/server/DisplayServerWindow.h"

#include "server/DisplayServer.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

DisplayServerWindow::DisplayServerWindow(DisplayServer &server, QWidget *parent)
    : SecondaryWindow("DisplayServer", tr("Display Server"), QSize(460, 320), parent)
    , m_server(server)
{
    m_addressField = new QLineEdit(ServeAddress().text(), this);
    m_addressField->setObjectName(QStringLiteral("addressField"));
    m_addressField->setAccessibleName(tr("Address to listen on"));
    m_addressField->setAccessibleDescription(
        tr("A numeric address and port; 127.0.0.1 is this computer only"));
    m_startStopButton = new QPushButton(this);
    m_startStopButton->setObjectName(QStringLiteral("startStopButton"));
    connect(m_startStopButton, &QPushButton::clicked, this, &DisplayServerWindow::startStopClicked);
    // Enter only starts: without the test it would act as the button does and stop a running
    // server.
    connect(m_addressField, &QLineEdit::returnPressed, this, [this] {
        if (!m_server.listening())
            startStopClicked();
    });

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("stateLabel"));
    m_state->setWordWrap(true);
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_screen = new QLabel(this);
    m_screen->setObjectName(QStringLiteral("screenLabel"));
    m_clients = new QTreeWidget(this);
    m_clients->setObjectName(QStringLiteral("clientList"));
    m_clients->setAccessibleName(tr("Connected clients"));
    m_clients->setRootIsDecorated(false);
    m_clients->setHeaderLabels({tr("Client"), tr("From"), tr("Screens")});
    // The spare width goes to the client names in column 0; the header would otherwise stretch the
    // last column too.
    m_clients->header()->setStretchLastSection(false);
    m_clients->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_clients->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_clients->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("totalsLabel"));

    auto *addressRow = new QHBoxLayout;
    auto *addressLabel = new QLabel(tr("&Address:"), this);
    addressLabel->setBuddy(m_addressField);
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(m_addressField, 1);
    addressRow->addWidget(m_startStopButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(addressRow);
    layout->addWidget(m_state);
    layout->addWidget(m_screen);
    layout->addWidget(m_clients, 1);
    layout->addWidget(m_totals);

    connect(&m_server, &DisplayServer::listeningChanged, this, &DisplayServerWindow::showListening);
    connect(&m_server.protocol(), &DisplayProtocol::clientsChanged, this,
            &DisplayServerWindow::showClients);
    connect(&m_server.protocol(), &DisplayProtocol::shownScreenChanged, this,
            &DisplayServerWindow::showScreen);
    connect(&m_server, &DisplayServer::drawn, this, &DisplayServerWindow::showTotals);
    // The signals report later changes only, so the first state is read here. The button has no
    // caption until showListening() gives it one, and the server may already be listening when the
    // window is built.
    showListening();
    showClients();
    showScreen();
    showTotals();
}

void DisplayServerWindow::startStopClicked()
{
    // Cleared before anything else, so that a showListening() set off by stop() or start() does
    // not show the refusal of an earlier attempt.
    m_refusal.clear();
    if (m_server.listening()) {
        m_server.stop();
        return;
    }
    // Blanks around a pasted address are dropped before parsing. Without a parsed address start()
    // is not called, and m_refusal carries the reason on to showListening().
    const std::optional<ServeAddress> address =
        ServeAddress::parse(m_addressField->text().trimmed(), &m_refusal);
    if (address)
        m_server.start(*address, &m_refusal);
    // A refusal names the option it came from on the command line; here
    // the field is the option.
    if (m_refusal.startsWith(QLatin1String("--serve: ")))
        m_refusal.remove(0, 9);
    // Called directly because a refused address never reaches the server and so raises no signal.
    // It comes after the nine characters of the option's prefix are cut, so that the label shows
    // the bare reason.
    showListening();
}

void DisplayServerWindow::showListening()
{
    const bool listening = m_server.listening();
    m_startStopButton->setText(listening ? tr("&Stop") : tr("&Start"));
    m_startStopButton->setAccessibleName(listening ? tr("Stop the server")
                                                   : tr("Start the server"));
    m_addressField->setEnabled(!listening);
    QPalette palette = m_state->palette();
    // The local palette hides the member function of that name, hence QWidget::palette(). Taking
    // the window's own text colour again removes the red of an earlier refusal.
    palette.setColor(QPalette::WindowText, m_refusal.isEmpty()
                                               ? QWidget::palette().color(QPalette::WindowText)
                                               : QColor(0xB0, 0x00, 0x00));
    m_state->setPalette(palette);
    // A refusal is tested first, as the server is normally stopped then too and the general
    // "Stopped" text would hide the reason.
    if (!m_refusal.isEmpty()) {
        m_state->setText(tr("Not started: %1").arg(m_refusal));
    } else if (listening) {
        const ServeAddress address = m_server.address();
        // Shows the address the server reports, which replaces whatever was typed in the field.
        m_addressField->setText(address.text());
        m_state->setText(address.open()
                             ? tr("Serving on %1, open to other machines").arg(address.text())
                             : tr("Serving on %1, this computer only").arg(address.text()));
    } else {
        m_state->setText(tr("Stopped. Clients of the LCDd protocol (lcdproc, lcdexec, their "
                            "libraries) can draw on the module once it is started."));
    }
    // The screen line is visible only while the server listens, so it has to follow each change of
    // that state as well.
    showScreen();
}

void DisplayServerWindow::showClients()
{
    // The list is rebuilt from nothing on each change, so a selected row does not stay selected.
    // clear() deletes the old items, and the tree owns the new ones.
    m_clients->clear();
    for (const DisplayProtocol::ClientInfo &client : m_server.protocol().clients()) {
        const QString name = client.name.isEmpty() ? tr("(no name yet)") : client.name;
        m_clients->addTopLevelItem(
            new QTreeWidgetItem({name, client.peer, QString::number(client.screens)}));
    }
}

void DisplayServerWindow::showScreen()
{
    m_screen->setVisible(m_server.listening());
    m_screen->setText(tr("The module shows: %1").arg(m_server.protocol().shownScreen()));
}

void DisplayServerWindow::showTotals()
{
    const DisplayServer::Totals totals = m_server.totals();
    // The arg() calls belong to the second text alone. With 3 frames, 120 bytes and 45 cells it
    // reads "Drawn 3 times: 120 bytes for 45 changed cells".
    m_totals->setText(totals.frames == 0 ? tr("Nothing drawn yet")
                                         : tr("Drawn %1 times: %2 bytes for %3 changed cells")
                                               .arg(totals.frames)
                                               .arg(totals.bytes)
                                               .arg(totals.changedCells));
}
