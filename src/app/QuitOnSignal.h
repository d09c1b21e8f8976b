#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a clean quit of the event loop, so that the
// program ends the normal way (trace written out, windows closed).
class QuitOnSignal : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
