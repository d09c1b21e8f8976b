#pragma once

#include "platform/PortObserver.h"

#include <QObject>

#include <atomic>

// Tells the views that what they show may have changed: a register written
// through the program (and with it the simulated module's glass), another
// port base. Any number of notices before the event loop gets back to the views make one
// changed(), so a burst of writes costs one refresh, and while nothing is
// written nothing runs at all. Inside a message-processing wait the views
// still follow a looping send, write by write.
class ChangeNotice : public QObject, public PortObserver {
    Q_OBJECT

public:
    explicit ChangeNotice(QObject *parent = nullptr);

    // Safe from any thread.
    void notify();
    // Writes only: a read changes nothing that is shown.
    void portAccessed(const PortAccess &access) override;

signals:
    void changed();

private:
    void deliver();

    std::atomic<bool> m_pending{false};
};
