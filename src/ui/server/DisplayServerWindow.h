#pragma once

#include "ui/widgets/SecondaryWindow.h"

class DisplayServer;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// File > Display Server: starts and stops the server at an address the user
// types, and shows who is connected, which screen the module shows and what
// drawing it has cost. Follows the server's signals, so a start from the
// command line shows here too.
class DisplayServerWindow : public SecondaryWindow {
    Q_OBJECT

public:
    explicit DisplayServerWindow(DisplayServer &server, QWidget *parent = nullptr);

    // Starts at the address typed, or stops; says why when it cannot start.
    void startStopClicked();

private:
    void showListening();
    void showClients();
    void showScreen();
    void showTotals();

    DisplayServer &m_server;
    QLineEdit *m_addressField;
    QPushButton *m_startStopButton;
    QLabel *m_state;
    QLabel *m_screen;
    QTreeWidget *m_clients;
    QLabel *m_totals;
    // A refusal stays said until the next start or stop.
    QString m_refusal;
};
