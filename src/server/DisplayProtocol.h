#pragma once

#include "Frame.h"
#include "ScreenModel.h"
#include "hd44780/PanelGeometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// The display protocol's state: the clients, their screens and keys, whose
// turn it is, and the picture of the shown screen. Lines come in one at a
// time; answers and events go out through send(). No sockets here: the
// server feeds lines and ticks in and writes frames out.
class DisplayProtocol : public QObject {
    Q_OBJECT

public:
    using ClientId = quint64;

    // What one client may build: enough for any real one, and a bound on
    // what a runaway one can cost.
    static constexpr int MaxScreensPerClient = 64;
    static constexpr int MaxWidgetsPerScreen = 256;
    static constexpr int MaxKeysPerClient = 256;

    explicit DisplayProtocol(PanelGeometry::DisplayType size, QObject *parent = nullptr);

    // The user chose another module; clients keep what they were told at
    // hello, and drawing follows the new size.
    void setSize(PanelGeometry::DisplayType size);
    PanelGeometry::DisplayType size() const { return m_size; }
    // What `info` answers.
    void setInfo(const QString &info);

    void addClient(ClientId id, const QString &peer);
    // Its screens and keys go with it.
    void removeClient(ClientId id);
    // One line without its line end; answered through send().
    void handleLine(ClientId id, QByteArrayView line);
    // Every 1/8 s: turns, scrolling, heartbeat, screen timeouts.
    void tick();
    // The shown screen as it stands now.
    Frame frame() const;
    // A key of the program's keyboard; true when a client took it.
    bool pressKey(const QString &key);

    struct ClientInfo {
        ClientId id;
        QString name;
        QString peer;
        int screens;
    };
    QList<ClientInfo> clients() const;
    // Words for the window: "lcdproc: C", or "Server screen".
    QString shownScreen() const;

signals:
    // Each line ends with '\n': answers and the listen/ignore/key events.
    void send(ClientId id, const QByteArray &line);
    // After the client said bye; the server closes it and removes it.
    void closeClient(ClientId id);
    void clientsChanged();
    void shownScreenChanged(const QString &screen);

private:
    struct Client {
        QString name;
        QString peer;
        bool greeted = false;
        bool leaving = false;
        Backlight backlight = Backlight::Open;
        // Reserved keys; true when exclusively.
        QHash<QString, bool> keys;
        std::vector<Screen> screens;

        Screen *screen(const QString &screenId);
    };
    struct Shown {
        ClientId client;
        QString screen;
    };
    using Answer = QString;

    Answer execute(ClientId id, Client &client, const QStringList &words);
    Answer hello();
    Answer clientSet(Client &client, const QStringList &args);
    Answer addKeys(ClientId id, Client &client, const QStringList &args);
    Answer deleteKeys(Client &client, const QStringList &args);
    Answer screenAdd(Client &client, const QStringList &args);
    Answer screenDel(Client &client, const QStringList &args);
    Answer screenSet(Client &client, const QStringList &args);
    Answer screenKeys(Client &client, const QStringList &args, bool add);
    Answer widgetAdd(Client &client, const QStringList &args);
    Answer widgetSet(Client &client, const QStringList &args);
    Answer widgetDel(Client &client, const QStringList &args);
    Answer backlight(Client &client, const QStringList &args);
    Answer output(const QStringList &args);

    void answer(ClientId id, const QString &line);
    // Picks the screen whose turn it is and tells the clients.
    void rotate();
    void show(std::optional<Shown> next);
    Screen *shownScreenModel();
    const Screen *shownScreenModel() const;
    void removeScreen(Client &client, const QString &screenId);
    void announce();
    int screenCount() const;

    PanelGeometry::DisplayType m_size;
    QString m_info;
    std::map<ClientId, Client> m_clients;
    std::optional<Shown> m_shown;
    // Creation order of the shown screen, kept after it goes so that the
    // next in turn is the one after it.
    quint64 m_shownSequence = 0;
    quint64 m_nextSequence = 1;
    quint64 m_tick = 0;
    // Ticks the shown screen has been up, and ticks of its current turn.
    quint64 m_screenTicks = 0;
    quint64 m_turnTicks = 0;
    QString m_announced;
};
